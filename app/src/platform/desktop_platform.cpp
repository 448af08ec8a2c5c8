// The platform services of a desktop machine (Windows and Linux).
#include "platform/platform_services.h"
#include "platform/keychain_secure_store.h"
#include "platform/settings_preferences_store.h"

#include "core/error_handlers.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QPointer>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <qcoro/qcorodbuspendingcall.h>
#endif

#include <stdexcept>

namespace {

// Keeps the options for the remote configuration client; nothing needs a network here.
class LocalFirebaseCore : public FirebaseCore
{
public:
    QCoro::Task<> initializeApp(const FirebaseOptions &options) override
    {
        // All three fields must be non-empty; otherwise the stored options stay as they were and
        // the caller gets the exception.
        if (options.apiKey.isEmpty() || options.appId.isEmpty() || options.projectId.isEmpty())
            throw std::runtime_error("Firebase options need an API key, an application id and a project id");
        // Once the options are kept, defaultApp() reports an initialised application.
        m_options = options;
        co_return;
    }

    // Empty until initializeApp() has succeeded.
    std::optional<FirebaseOptions> defaultApp() const override { return m_options; }

private:
    std::optional<FirebaseOptions> m_options;
};

class DesktopWakeLock : public WakeLock
{
public:
    QCoro::Task<> enable() override
    {
#ifdef Q_OS_WIN
        // ES_CONTINUOUS keeps the display and system flags in force for this thread until they are
        // changed again, so one call is enough.
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
        co_return;
#else
        // The inhibition lasts as long as our session-bus connection.
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a session bus there is nobody to ask, so enabling fails instead of doing
        // nothing.
        if (!bus.isConnected())
            throw std::runtime_error("wake lock: no session bus");
        QDBusMessage inhibit = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
        // Inhibit takes the application name and a readable reason.
        inhibit << QCoreApplication::applicationName() << QStringLiteral("Check-in kiosk in use");
        // Awaited so that a refusal from the screen saver service surfaces as the exception below.
        const QDBusMessage reply = co_await bus.asyncCall(inhibit);
        if (reply.type() == QDBusMessage::ErrorMessage)
            throw std::runtime_error("wake lock: " + reply.errorMessage().toStdString());
#endif
    }
};

// A desktop window has no system bars or orientations: the requests are ignored.
class DesktopSystemChrome : public SystemChrome
{
public:
    QCoro::Task<> setImmersiveStickyMode() override { co_return; }
    QCoro::Task<> setPreferredOrientations(const QList<Orientation> &) override { co_return; }
    QCoro::Task<> setDarkStatusBarStyle() override { co_return; }
};

class QuickAppView : public AppView
{
public:
    explicit QuickAppView(QQuickView *view) : m_view(view) { }

    // Hiding the content item keeps the window open but blank until allowFirstFrame().
    void deferFirstFrame() override { setContentShown(false); }
    void allowFirstFrame() override { setContentShown(true); }
    QQmlEngine *engine() override { return m_view ? m_view->engine() : nullptr; }
    void showRoot(const QUrl &root) override
    {
        if (m_view)
            m_view->setSource(root);
    }

private:
    void setContentShown(bool shown)
    {
        if (m_view)
            m_view->contentItem()->setVisible(shown);
    }

    // QPointer becomes null once the window is destroyed, so every method checks it and then does
    // nothing.
    QPointer<QQuickView> m_view;
};

} // namespace

PlatformServices &platformServices()
{
    // A function-local static, built on the first call and shared by registerNativePlugins() and
    // every reader.
    static PlatformServices services;
    return services;
}

std::shared_ptr<AppView> makeQuickAppView(QQuickView *view)
{
    return std::make_shared<QuickAppView>(view);
}

void registerNativePlugins(std::shared_ptr<AppView> view)
{
    PlatformServices &services = platformServices();
    // Each call replaces all seven services, so the last registration wins.
    services.firebase = std::make_shared<LocalFirebaseCore>();
    services.wakeLock = std::make_shared<DesktopWakeLock>();
    services.systemChrome = std::make_shared<DesktopSystemChrome>();
    // The preferences file is opened only when the factory runs, inside the deployment data
    // folder.
    services.openPreferences = []() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
        co_return std::make_shared<SettingsPreferencesStore>(
            QDir(DeploymentSettings::dataDir()).filePath(QStringLiteral("preferences.ini")));
    };
    services.packageInfo = []() -> QCoro::Task<PackageInfo> {
        // The version and build number come from compile-time macros.
        co_return PackageInfo{QStringLiteral("Tamsel Checkin"), QStringLiteral("kestory"),
                              QStringLiteral(KESTORY_VERSION), QStringLiteral(KESTORY_BUILD_NUMBER)};
    };
    // The service name is derived from the data folder, so each folder gets its own keychain
    // entries.
    services.secureStore = std::make_shared<KeychainSecureStore>(
        KeychainSecureStore::keychainServiceName(DeploymentSettings::dataDir()));
    // May be null for a program without a window.
    services.view = std::move(view);
}
