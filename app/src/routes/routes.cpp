/*
 * Resolves a route request to the URL of a QML screen. Names that need a Customer argument are
 * checked first, every other name is looked up in the static table, and anything unmatched yields
 * no screen.
 */
#include "routes/routes.h"

#include "domain/models/customer/customer.h"

namespace {

QUrl screen(const char *path)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Kestory/src/") + QLatin1String(path));
}

bool holdsCustomer(const QVariant &argument)
{
    return argument.metaType() == QMetaType::fromType<Customer>();
}

} // namespace

NavigatorKey &Routes::navigatorKey()
{
    static NavigatorKey key;
    return key;
}

QUrl Routes::placeholderScreen()
{
    return screen("routes/PlaceholderScreen.qml");
}

const QMap<QString, QUrl> &Routes::routes()
{
    static const QMap<QString, QUrl> table = {
        {splash, screen("feature/splash/SplashScreen.qml")},
        {login, screen("feature/auth/login/LoginScreen.qml")},
        {intro, placeholderScreen()},
        {home, placeholderScreen()},
        {services, placeholderScreen()},
    };
    return table;
}

std::optional<QUrl> Routes::onGenerateRoute(const RouteSettings &settings)
{
    // A "/customer" or "/complete" request without a Customer argument falls through to the table
    // lookup. The table has neither name, so the request yields nullopt.
    if (settings.name == customer && holdsCustomer(settings.argument))
        return placeholderScreen();
    if (settings.name == complete && holdsCustomer(settings.argument))
        return placeholderScreen();
    const auto entry = routes().constFind(settings.name);
    if (entry != routes().constEnd())
        return *entry;
    return std::nullopt;
}
