// The app root in an offscreen window with fake services: the navigator starts on the splash
// screen and follows the authentication state to "/login" or the base route, alone.
#include "app/view/app_shell.h"
#include "feature/auth/confirm_logout_popup.h"
#include "fake_app_services.h"
#include "quick_test_view.h"
#include "routes/routes.h"

#include <QTest>

// init registers fresh fakes for each test, and each test builds the app root in its own
// QuickTestView. The fakes' fields set before the view is built decide what the app finds at
// start, and the checks follow the navigator's stack of route names.
class TstAppRoot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstStartShowsTheLoginAlone();
    void savedLoginGoesToTheBaseRouteAlone_data();
    void savedLoginGoesToTheBaseRouteAlone();
    void logOutLeadsToTheLoginAlone();
    void unreadableSavedLoginLeadsToTheLogin();
    void changedAccountResetsToTheBaseRoute();
    void signOutAsksFirst_data();
    void signOutAsksFirst();

private:
    // Dereferences the navigator state without a check, so it is called only while a view holding
    // the app root exists. The names come in the order routes() gives.
    static QStringList stack()
    {
        QStringList names;
        for (const Route &route : Routes::navigatorKey().currentState()->routes())
            names << route.name;
        return names;
    }
    // A window whose only content is the App type of the Kestory module.
    static QByteArray appRoot() { return "import QtQuick\nimport Kestory\nApp { }\n"; }

    std::shared_ptr<FakeAuthRepo> m_auth;
    std::shared_ptr<FakeAccountRepo> m_account;
};

void TstAppRoot::init()
{
    // New fakes for every test, so a saved status, an account or a count of log-outs never carries
    // over from the test before.
    m_auth = std::make_shared<FakeAuthRepo>();
    m_account = std::make_shared<FakeAccountRepo>();
    registerFakeAppServices(m_auth, m_account);
}

void TstAppRoot::firstStartShowsTheLoginAlone()
{
    QuickTestView test(appRoot());
    // Checked right after construction, before the event loop has run, while the splash is still
    // the first screen.
    QVERIFY(test.find("splashScreen"));
    QTRY_COMPARE(stack(), QStringList{"/login"});
}

void TstAppRoot::savedLoginGoesToTheBaseRouteAlone_data()
{
    QTest::addColumn<bool>("introScreen");
    QTest::addColumn<QString>("baseRoute");
    QTest::newRow("intro screen on") << true << "/intro";
    // The account's intro flag picks the base route: "/intro" when it is on, "/home" when it is
    // off.
    QTest::newRow("intro screen off") << false << "/home";
}

void TstAppRoot::savedLoginGoesToTheBaseRouteAlone()
{
    QFETCH(bool, introScreen);
    QFETCH(QString, baseRoute);
    m_auth->saved = AuthStatus::authenticated(QStringLiteral("token"));
    m_account->server = fakeAccount(QStringLiteral("Rosewood"), introScreen);

    QuickTestView test(appRoot());

    QTRY_COMPARE(stack(), QStringList{baseRoute});
    QTRY_VERIFY(!test.find("splashScreen"));
}

void TstAppRoot::logOutLeadsToTheLoginAlone()
{
    m_auth->saved = AuthStatus::authenticated(QStringLiteral("token"));
    m_account->server = fakeAccount(QStringLiteral("Rosewood"), false);
    QuickTestView test(appRoot());
    QTRY_COMPARE(stack(), QStringList{"/home"});
    // A second page on top, so the check after log-out shows that the whole stack is replaced, not
    // just its top.
    Routes::navigatorKey().currentState()->pushNamed(Routes::services);

    AppShell *shell = test.root()->findChild<AppShell *>();
    QVERIFY(shell && shell->auth());
    shell->auth()->logout();

    QTRY_COMPARE(stack(), QStringList{"/login"});
}

void TstAppRoot::unreadableSavedLoginLeadsToTheLogin()
{
    m_auth->savedUnreadable = true;
    // The unreadable saved status is logged as a critical message and treated as no login.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("auth_status.*failed"));
    QuickTestView test(appRoot());
    QTRY_COMPARE(stack(), QStringList{"/login"});
}

void TstAppRoot::changedAccountResetsToTheBaseRoute()
{
    m_auth->saved = AuthStatus::authenticated(QStringLiteral("token"));
    m_account->server = fakeAccount(QStringLiteral("Rosewood"), false);
    QuickTestView test(appRoot());
    QTRY_COMPARE(stack(), QStringList{"/home"});
    Routes::navigatorKey().currentState()->pushNamed(Routes::services);

    // The same account again changes nothing.
    m_account->channel.publish(fakeAccount(QStringLiteral("Rosewood"), false));
    // A fixed wait is used because nothing is expected to change, and QTRY cannot wait for
    // something not to happen.
    QTest::qWait(20);
    QCOMPARE(stack(), (QStringList{"/home", "/services"}));

    // Another shop name counts as a changed account and drops "/services".
    m_account->channel.publish(fakeAccount(QStringLiteral("Rosewood Nails & Spa"), false));
    QTRY_COMPARE(stack(), QStringList{"/home"});
}

void TstAppRoot::signOutAsksFirst_data()
{
    QuickTestView::addWindowSizes();
}

void TstAppRoot::signOutAsksFirst()
{
    QFETCH(QSize, window);
    m_auth->saved = AuthStatus::authenticated(QStringLiteral("token"));
    m_account->server = fakeAccount(QStringLiteral("Rosewood"), false);
    QuickTestView test(appRoot(), window);
    QTRY_COMPARE(stack(), QStringList{"/home"});
    const auto tap = [&test](const char *name) {
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = test.find(QLatin1String(name))) && item->isVisible());
        QTest::qWait(150); // the dialog or menu has faded in
        test.tap(QuickTestView::centreOf(item));
    };
    // The depth minus the one page, so each open popup counts as one route.
    const auto dialogs = [] { return Routes::navigatorKey().currentState()->depth() - 1; };

    // From the page's menu; "No" closes the popup and changes nothing.
    tap("placeholderMenu");
    tap("signOutItem");
    QTRY_COMPARE(dialogs(), 1);
    test.saveShot(QStringLiteral("sign-out-%1").arg(window.width()));
    tap("logOutNo");
    QTRY_COMPARE(dialogs(), 0);

    // A tap outside the card dismisses it.
    ConfirmLogOutPopup::show();
    QTRY_COMPARE(dialogs(), 1);
    QQuickItem *card = test.find("dialogCard");
    QVERIFY(card);
    // Near the bottom-left corner of the window, outside the card.
    test.tap(QPointF(20, window.height() - 20));
    QTRY_COMPARE(dialogs(), 0);
    // Neither "No" nor a tap outside called logout.
    QCOMPARE(m_auth->logOuts, 0);

    // "Sign Out" leads to the login screen as the only page.
    ConfirmLogOutPopup::show();
    tap("logOutYes");
    QTRY_COMPARE(stack(), QStringList{"/login"});
    QCOMPARE(m_auth->logOuts, 1);
}

QTEST_MAIN(TstAppRoot)
#include "tst_app_root.moc"
