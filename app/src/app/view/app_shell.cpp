/*
 * Builds the shell in a set order. It applies the global theme from the settings and creates the
 * navigator, which it registers with the history observer and the global key. It then fetches the
 * authentication machine and follows its state before opening the splash route.
 */
#include "app/view/app_shell.h"

#include "config/configurations/configurations.h"
#include "core/error_handlers.h"
#include "di/service_locator.h"
#include "routes/navigation_history.h"
#include "routes/routes.h"
#include "ui/theme/theme.h"

AppShell::AppShell(QObject *parent)
    : QObject(parent), m_navigator(new Navigator(&Routes::onGenerateRoute, this))
{
    Theme::instance()->setData(AppBloc::getTheme(m_appBloc.state()));
    m_navigator->addObserver(&NavigationHistoryObserver::instance());
    Routes::navigatorKey().attach(m_navigator);
    // A failed lookup is logged and the shell still starts on the splash route, with auth()
    // returning null.
    try {
        m_auth = getIt().get<AuthBloc>();
        followAuthentication();
    } catch (...) {
        onPlatformError(std::current_exception());
    }
    m_navigator->pushNamed(Routes::splash);
}

AppShell::~AppShell()
{
    // m_auth stays null when the lookup in the constructor failed.
    if (m_auth)
        m_auth->close();
}

QString AppShell::title() const
{
    return Configurations::appName();
}

QString AppShell::baseRoute(const AccountModel &account)
{
    return account.introScreen.status ? Routes::intro : Routes::home;
}

void AppShell::followAuthentication()
{
    connect(m_auth.get(), &BlocBase::stateChanged, this, [this] {
        Navigator *navigator = Routes::navigatorKey().currentState();
        // State changes that arrive before a navigator is attached to the key are dropped.
        if (!navigator)
            return;
        const AuthState &state = m_auth->state();
        // Any state other than Success or Unauthenticated leaves the navigation stack as it is.
        if (state.variant() == AuthState::Success)
            navigator->pushNamedAndRemoveAll(baseRoute(*state.account()));
        else if (state.variant() == AuthState::Unauthenticated)
            navigator->pushNamedAndRemoveAll(Routes::login);
    });
}
