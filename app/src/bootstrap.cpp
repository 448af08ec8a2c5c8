/*
 * Runs start-up as one coroutine and installs the two error hooks it relies on. QML engine
 * warnings go to onError instead of standard error. Uncaught exceptions are logged before the
 * previous terminate handler runs. bootstrap awaits Firebase, the configuration, dependency
 * registration and the update fetch in that order. It starts the system-UI and wake-lock requests
 * without waiting, and runGuarded passes their failures to onPlatformError.
 */
#include "bootstrap.h"

#include "config/configurations/configurations.h"
#include "core/error_handlers.h"
#include "di/di.h"
#include "di/service_locator.h"
#include "domain/repo/in_app_update.h"
#include "platform/platform_services.h"

#include <QQmlEngine>
#include <QQmlError>

#include <exception>

namespace {

void installUiErrorHandler(QQmlEngine *engine)
{
    if (!engine)
        return;
    // Warnings are sent only to the handler below, not also to standard error.
    engine->setOutputWarningsToStandardError(false);
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            onError(error.toString());
    });
}

void installPlatformErrorHandler()
{
    // An exception that nothing caught still reaches the diagnostic log before the process ends.
    static const std::terminate_handler previous = std::set_terminate([] {
        onPlatformError(std::current_exception());
        // The handler that was installed before still runs, and abort ends the process if that
        // handler returns.
        if (previous)
            previous();
        std::abort();
    });
}

} // namespace

QCoro::Task<> initFetchData()
{
    // With no update service registered, the fetch is skipped but the first frame is still
    // released.
    if (getIt().isRegistered<InAppUpdate>())
        runGuarded(getIt().get<InAppUpdate>()->fetchData());
    platformServices().view->allowFirstFrame();
    co_return;
}

QCoro::Task<> setSystemUI()
{
    SystemChrome &chrome = *platformServices().systemChrome;
    co_await chrome.setImmersiveStickyMode();
    const QList<SystemChrome::Orientation> landscape = {SystemChrome::Orientation::LandscapeRight,
                                                        SystemChrome::Orientation::LandscapeLeft};
    co_await chrome.setPreferredOrientations(landscape);
    co_await chrome.setDarkStatusBarStyle();
}

QUrl appRootUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Kestory/src/app/App.qml"));
}

QCoro::Task<> bootstrap(QVariantMap environment)
{
    PlatformServices &platform = platformServices();
    try {
        // The frame is released in initFetchData, after the configuration and the registry are
        // ready.
        platform.view->deferFirstFrame();

        // Only the exact text "production" selects the production Firebase options; a missing key
        // or any other value selects development.
        const bool isProduction = environment.value(QStringLiteral("environment")) == QStringLiteral("production");
        const DeploymentSettings &deployment = DeploymentSettings::current();
        co_await platform.firebase->initializeApp(isProduction ? deployment.firebaseProduction
                                                               : deployment.firebaseDevelopment);

        // engine() may be null, and then no warning handler is installed.
        installUiErrorHandler(platform.view->engine());
        installPlatformErrorHandler();
        Configurations::setConfig(environment);
        co_await configureDependencies();
        co_await initFetchData();
        runGuarded(setSystemUI());
        runGuarded(platform.wakeLock->enable());
        platform.view->showRoot(appRootUrl());
    } catch (...) {
        onPlatformError(std::current_exception());
    }
}
