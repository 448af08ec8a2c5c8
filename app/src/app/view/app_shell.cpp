#include "app/view/app_shell.h"

#include "config/configurations/configurations.h"
#include "routes/navigation_history.h"
#include "routes/routes.h"

AppShell::AppShell(QObject *parent)
    : QObject(parent), m_navigator(new Navigator(&Routes::onGenerateRoute, this))
{
    m_navigator->addObserver(&NavigationHistoryObserver::instance());
    Routes::navigatorKey().attach(m_navigator);
    m_navigator->pushNamed(Routes::splash);
}

QString AppShell::title() const
{
    return Configurations::appName();
}
