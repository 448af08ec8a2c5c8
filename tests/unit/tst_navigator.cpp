// The navigator's stack operations, the route generator and the navigation history.
#include "domain/models/customer/customer.h"
#include "routes/navigation_history.h"
#include "routes/navigator.h"
#include "routes/navigator_handle.h"
#include "routes/routes.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

class TstNavigator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void generator_data();
    void generator();
    void pushOfAnUnknownRouteFails_data();
    void pushOfAnUnknownRouteFails();
    void historyRecordsPushesAndPopsOnly();
    void pushAndRemoveAllLeavesOnePage();
    void dialogsStayAboveTheirPage();
    void popUntilFirst();
    void unknownRouteFailsEachCallerInItsOwnWay();

private:
    // Collects the route names in the order routes() gives them, which the expected lists show
    // runs from the first pushed route to the top one.
    QStringList names() const
    {
        QStringList result;
        for (const Route &route : m_navigator->routes())
            result << route.name;
        return result;
    }

    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<NavigationHistoryObserver> m_history;
};

void TstNavigator::init()
{
    // The navigator is built on the route generator, so pushNamed fails for exactly the settings
    // that generator() expects to make no route.
    m_navigator = std::make_unique<Navigator>(&Routes::onGenerateRoute);
    m_history = std::make_unique<NavigationHistoryObserver>();
    // The observer is registered by raw pointer; both objects are replaced together in init, so
    // each test starts with an empty stack and an empty history.
    m_navigator->addObserver(m_history.get());
}

void TstNavigator::generator_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<bool>("makesRoute");

    // A default Customer is enough, since the rows check only the argument's type.
    const QVariant customer = QVariant::fromValue(Customer());
    QTest::newRow("/customer with a customer") << "/customer" << customer << true;
    QTest::newRow("/complete with a customer") << "/complete" << customer << true;
    QTest::newRow("/customer without an argument") << "/customer" << QVariant() << false;
    // Arguments are checked by type: a text or a map where a Customer is needed gives no route,
    // while /home makes a route even with an int.
    QTest::newRow("/customer with a text") << "/customer" << QVariant("4085551234") << false;
    QTest::newRow("/complete with a map") << "/complete" << QVariant(QVariantMap{{"_id", "1"}}) << false;
    QTest::newRow("/home with an argument") << "/home" << QVariant(42) << true;
    // These routes take no argument and must each make a route from an empty QVariant.
    for (const QString &name : {"/splash", "/login", "/intro", "/home", "/services"})
        QTest::newRow(qPrintable(name)) << name << QVariant() << true;
    // Unknown and empty names give an empty optional rather than throwing; the throw comes from
    // the navigator.
    QTest::newRow("unknown name") << "/settings" << QVariant() << false;
    QTest::newRow("empty name") << "" << QVariant() << false;
}

void TstNavigator::generator()
{
    QFETCH(QString, name);
    QFETCH(QVariant, argument);
    QFETCH(bool, makesRoute);
    // onGenerateRoute takes a name and argument pair and answers with an optional route.
    QCOMPARE(Routes::onGenerateRoute({name, argument}).has_value(), makesRoute);
}

void TstNavigator::pushOfAnUnknownRouteFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("/customer with a text") << "/customer" << QVariant("x");
    QTest::newRow("unknown name") << "/nowhere" << QVariant();
}

void TstNavigator::pushOfAnUnknownRouteFails()
{
    QFETCH(QString, name);
    QFETCH(QVariant, argument);
    // A page pushed first gives a known stack to compare with after the failed push.
    m_navigator->pushNamed(Routes::home);
    // The failed push must leave the stack and the history as they were: one page and one history
    // entry.
    QVERIFY_THROWS_EXCEPTION(RouteNotFoundError, m_navigator->pushNamed(name, argument));
    QCOMPARE(names(), QStringList{"/home"});
    QCOMPARE(m_history->history().size(), 1);
}

void TstNavigator::historyRecordsPushesAndPopsOnly()
{
    m_navigator->pushNamed(Routes::splash);
    m_navigator->pushNamed(Routes::intro);                // A
    m_navigator->pushNamed(Routes::home);                 // B
    // pushReplacementNamed swaps /home for /complete on the stack.
    m_navigator->pushReplacementNamed(Routes::complete, QVariant::fromValue(Customer())); // C
    QCOMPARE(names(), (QStringList{"/splash", "/intro", "/complete"}));
    QCOMPARE(m_history->top()->name, QStringLiteral("/home")); // the replaced page stays the top

    // This pop removes /complete from the stack but the last history entry, /home, from the
    // history, leaving /intro on top of both.
    m_navigator->pop();

    QCOMPARE(names(), (QStringList{"/splash", "/intro"}));
    QCOMPARE(m_history->top()->name, QStringLiteral("/intro"));
}

void TstNavigator::pushAndRemoveAllLeavesOnePage()
{
    m_navigator->pushNamed(Routes::splash);
    m_navigator->pushNamed(Routes::login);
    // A dialog on top of the pages is removed along with them.
    m_navigator->showDialog(Routes::placeholderScreen());

    m_navigator->pushNamedAndRemoveAll(Routes::home);

    QCOMPARE(names(), QStringList{"/home"});
    QCOMPARE(m_navigator->topPageIndex(), 0);
    // Removed routes stay in the history.
    QCOMPARE(m_history->history().size(), 4);
    QCOMPARE(m_history->top()->name, QStringLiteral("/home"));
}

void TstNavigator::dialogsStayAboveTheirPage()
{
    m_navigator->pushNamed(Routes::home);
    m_navigator->showDialog(Routes::placeholderScreen());
    m_navigator->showDialog(Routes::placeholderScreen());
    // depth counts the dialogs while topPageIndex skips them: two dialogs over one page give depth
    // 3 with the page at index 0.
    QCOMPARE(m_navigator->depth(), 3);
    QCOMPARE(m_navigator->topPageIndex(), 0);
    QCOMPARE(m_navigator->topName(), QString()); // dialogs carry no name

    m_navigator->pop();
    m_navigator->pop();
    QCOMPARE(m_navigator->topName(), QStringLiteral("/home"));
    // pop on a stack holding one route neither removes it nor throws.
    m_navigator->pop(); // the first route stays
    QCOMPARE(m_navigator->depth(), 1);
}

void TstNavigator::popUntilFirst()
{
    m_navigator->pushNamed(Routes::intro);
    m_navigator->pushNamed(Routes::home);
    // pushPage takes a screen directly instead of a route name.
    m_navigator->pushPage(Routes::placeholderScreen());
    m_navigator->showDialog(Routes::placeholderScreen());

    // Pages and dialogs alike are removed down to the first route.
    m_navigator->popUntilFirst();

    QCOMPARE(names(), QStringList{"/intro"});
    // One history entry is left from four pushes, so each route removed here is recorded as a pop,
    // unlike the removals of pushNamedAndRemoveAll.
    QCOMPARE(m_history->history().size(), 1);
}

void TstNavigator::unknownRouteFailsEachCallerInItsOwnWay()
{
    // A navigator that QML also reaches: C++ callers still get the exception, a script gets
    // a JavaScript error it can catch, and the stack stays as it was for both.
    QQmlEngine engine;
    // The module that provides NavigatorHandle is looked up under this qrc import path.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The navigator is exposed to QML as a context property; the test keeps ownership through
    // m_navigator.
    engine.rootContext()->setContextProperty(QStringLiteral("appNavigator"), m_navigator.get());
    QQmlComponent component(&engine);
    // The inline component wraps pushNamed in try and catch, so a failure comes back as the
    // error's message and a success as an empty string.
    component.setData(R"(
        import QtQml
        import Kestory
        NavigatorHandle {
            navigator: appNavigator
            function tryPush(name) {
                try { pushNamed(name); return ""; } catch (error) { return error.message; }
            }
        }
    )", QUrl(QStringLiteral("file:///handle.qml")));
    // create returns null if the component fails to build; QVERIFY2 then prints the component's
    // errors.
    std::unique_ptr<QObject> handle(component.create());
    QVERIFY2(handle, qPrintable(component.errorString()));
    m_navigator->pushNamed(Routes::home);

    QVERIFY_THROWS_EXCEPTION(RouteNotFoundError, m_navigator->pushNamed(QStringLiteral("/nowhere")));

    QVariant message;
    // A QVariant return argument matches the untyped JavaScript function's result.
    QMetaObject::invokeMethod(handle.get(), "tryPush", Q_RETURN_ARG(QVariant, message),
                              Q_ARG(QVariant, QStringLiteral("/nowhere")));
    // The script's error message must name the missing route.
    QVERIFY2(message.toString().contains(QStringLiteral("/nowhere")), qPrintable(message.toString()));
    QMetaObject::invokeMethod(handle.get(), "tryPush", Q_RETURN_ARG(QVariant, message),
                              Q_ARG(QVariant, QStringLiteral("/services")));
    QCOMPARE(message.toString(), QString());
    // The push made from QML lands on the same stack the C++ side sees, above /home.
    QCOMPARE(names(), (QStringList{"/home", "/services"}));
}

QTEST_GUILESS_MAIN(TstNavigator)
#include "tst_navigator.moc"
