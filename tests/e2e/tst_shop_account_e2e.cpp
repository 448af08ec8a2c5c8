// The shop account end to end: the whole kiosk in an offscreen window, started through the
// entry the host program calls, against shop-server on 127.0.0.1 with the demo salon, a real
// preferences file in a temporary data folder and the real secure store. Each test starts the
// kiosk as the host does, drives it with taps and typing, and may stop it and start it again
// in the same process on the same data folder (a restart of the kiosk).
#include "app/view/app_shell.h"
#include "data/service/background_tasks.h"
#include "di/service_locator.h"
#include "domain/repo/auth_repo.h"
#include "feature/auth/bloc/auth_bloc.h"
#include "main_production.h"
#include "routes/routes.h"
#include "quick_test_view.h"
#include "shop_server_fixture.h"
#include "toast/toast.h"

#include <qcoro/qcorotask.h>

#include <QQuickItem>
#include <QQuickView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Runs a step of a test (a helper with checks of its own) and ends the test when it failed.
#define STEP(call)                          \
    do {                                    \
        call;                               \
        if (QTest::currentTestFailed())     \
            return;                         \
    } while (false)

namespace {

constexpr int roundTripMs = 10000;

const QString demoUsername = QStringLiteral("demo");
const QString demoPassword = QStringLiteral("checkin123");
const QString demoShopName = QStringLiteral("Rosewood Nail Studio");
// The demo salon shows its intro screen, so the intro is its base route.
const QString demoBaseRoute = QStringLiteral("/intro");

QStringList stack()
{
    QStringList names;
    if (Navigator *navigator = Routes::navigatorKey().currentState()) {
        for (const Route &route : navigator->routes())
            names << route.name;
    }
    return names;
}

// QML errors reach the diagnostic log as critical messages of "kestory.ui"; a run collects
// them so that a screen that fails to build or bind does not pass unnoticed.
QStringList uiErrors;
QtMessageHandler previousHandler = nullptr;

void collectUiErrors(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg && context.category && QByteArray(context.category) == "kestory.ui")
        uiErrors << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// A port nobody listens on right now. The kiosk reads its server address once per process,
// so the server keeps this port across its restarts.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

// One run of the kiosk: the window the host program makes, handed to the app's entry, then
// shown. Dropping it closes the window and empties the registry, as the end of the process would.
class Kiosk
{
public:
    Kiosk()
        : m_view(std::make_unique<QQuickView>())
    {
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setGeometry(10, 10, 1280, 896);
        m_view->create();
        kestory_app_main(m_view.get(), 0, nullptr);
        m_view->show();
        if (Navigator *navigator = Routes::navigatorKey().currentState()) {
            m_history << stack();
            QObject::connect(navigator, &Navigator::stackChanged, navigator, [this] { m_history << stack(); });
        }
    }

    ~Kiosk()
    {
        // What the services started without waiting (storing, deleting the saved login) ends
        // before the process would.
        if (!QTest::qWaitFor([] { return BackgroundTasks::instance().pending() == 0; }, roundTripMs))
            qWarning("background tasks still running when the kiosk stops");
        m_view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        getIt().reset();
    }

    QQuickView &view() { return *m_view; }

    // Every stack the navigator has shown since the start, the first one included.
    const QList<QStringList> &history() const { return m_history; }

    // The first visible item of that name, pages and popups alike (popups live in the
    // window's overlay, beside the app root).
    QQuickItem *find(const QString &objectName) const { return findAll(objectName).value(0); }

    QList<QQuickItem *> findAll(const QString &objectName) const
    {
        QList<QQuickItem *> found = findItems(*m_view, objectName);
        found.removeIf([](const QQuickItem *item) { return !item->isVisible(); });
        return found;
    }

    QString textOf(const QString &objectName) const
    {
        const QQuickItem *item = find(objectName);
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(objectName);
    }

    // Taps the middle of the visible item of that name; false when there is none.
    bool tap(const QString &objectName)
    {
        const QQuickItem *item = find(objectName);
        if (!item)
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    AppShell *shell() const
    {
        return m_view->rootObject() ? m_view->rootObject()->findChild<AppShell *>() : nullptr;
    }

    // The shop of the app's authentication state.
    QString shopName() const
    {
        const AppShell *appShell = shell();
        return appShell && appShell->auth() ? appShell->auth()->shopName() : QStringLiteral("<no app shell>");
    }

private:
    std::unique_ptr<QQuickView> m_view;
    QList<QStringList> m_history;
};

class TstShopAccountE2e : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstStartShowsTheLoginAlone();
    void loginLeadsToTheBaseRouteAlone();
    void savedLoginStartsWithoutTheLogin();
    void signOutLeadsToTheLoginWithTheRememberedLogin();
    void savedLoginStartsWhileTheServerIsDown();
    void refusedLoginShowsTheServersMessage_data();
    void refusedLoginShowsTheServersMessage();

private:
    void useDataFolder(const QString &folder);
    int stopServer();
    // Waits for the login screen and for the secure store's answer with the remembered login,
    // which fills the fields over anything typed before it.
    void waitForLoginScreen(Kiosk &kiosk);
    void typeInto(Kiosk &kiosk, const QString &fieldName, const QString &text);
    void logIn(Kiosk &kiosk, const QString &username, const QString &password);

    QTemporaryDir m_serverDir;
    std::unique_ptr<ShopServer> m_server;
    quint16 m_port = 0;
    bool m_serverRunning = false;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<Kiosk> m_kiosk;
};

void TstShopAccountE2e::initTestCase()
{
    QVERIFY(m_serverDir.isValid());
    m_port = freePort();
    QVERIFY(m_port != 0);
    qputenv("KESTORY_BASE_URL", QStringLiteral("http://127.0.0.1:%1").arg(m_port).toUtf8());
    m_server = std::make_unique<ShopServer>(m_serverDir.path());
    previousHandler = qInstallMessageHandler(collectUiErrors);
}

void TstShopAccountE2e::init()
{
    if (!m_serverRunning) {
        QVERIFY2(m_server->start(DEMO_SEED_PATH, QString(), m_port), qPrintable(m_server->error()));
        m_serverRunning = true;
    }
    m_dataDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dataDir->isValid());
    useDataFolder(m_dataDir->path());
    uiErrors.clear();
}

void TstShopAccountE2e::cleanup()
{
    m_kiosk.reset();
    QVERIFY2(uiErrors.isEmpty(), qPrintable(uiErrors.join(u'\n')));
}

void TstShopAccountE2e::cleanupTestCase()
{
    m_kiosk.reset();
    stopServer();
    qInstallMessageHandler(previousHandler);
}

int TstShopAccountE2e::stopServer()
{
    m_serverRunning = false;
    return m_server->stop();
}

void TstShopAccountE2e::useDataFolder(const QString &folder)
{
    qputenv("KESTORY_DATA_DIR", folder.toUtf8());
}

void TstShopAccountE2e::waitForLoginScreen(Kiosk &kiosk)
{
    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{"/login"}, roundTripMs);
    QTRY_VERIFY(kiosk.find("usernameFieldInput"));
    // The secure store serves its requests one after the other: a read of the same entries
    // started now ends after the screen's own read has filled the fields.
    QCoro::waitFor(getIt().get<AuthRepo>()->getUser());
}

void TstShopAccountE2e::typeInto(Kiosk &kiosk, const QString &fieldName, const QString &text)
{
    QQuickItem *field = kiosk.find(fieldName);
    QVERIFY(field);
    QVERIFY(kiosk.tap(fieldName));
    QTRY_VERIFY(field->hasActiveFocus());
    for (const QChar character : text)
        QTest::keyClick(&kiosk.view(), character.toLatin1());
    QCOMPARE(field->property("text").toString(), text);
}

void TstShopAccountE2e::logIn(Kiosk &kiosk, const QString &username, const QString &password)
{
    STEP(typeInto(kiosk, "usernameFieldInput", username));
    STEP(typeInto(kiosk, "passwordFieldInput", password));
    QVERIFY(kiosk.tap("loginButton"));
}

void TstShopAccountE2e::firstStartShowsTheLoginAlone()
{
    // Another data folder of the same machine holds a login; a new folder knows nothing of it.
    {
        QTemporaryDir otherFolder;
        useDataFolder(otherFolder.path());
        m_kiosk = std::make_unique<Kiosk>();
        STEP(waitForLoginScreen(*m_kiosk));
        STEP(logIn(*m_kiosk, demoUsername, demoPassword));
        QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{demoBaseRoute}, roundTripMs);
        m_kiosk.reset();
    }
    useDataFolder(m_dataDir->path());

    m_kiosk = std::make_unique<Kiosk>();
    STEP(waitForLoginScreen(*m_kiosk));

    QCOMPARE(stack(), QStringList{"/login"});
    QCOMPARE(m_kiosk->history().value(0), QStringList{"/splash"});
    QCOMPARE(m_kiosk->textOf("usernameFieldInput"), QString());
    QCOMPARE(m_kiosk->textOf("passwordFieldInput"), QString());
}

void TstShopAccountE2e::loginLeadsToTheBaseRouteAlone()
{
    m_kiosk = std::make_unique<Kiosk>();
    STEP(waitForLoginScreen(*m_kiosk));

    STEP(logIn(*m_kiosk, demoUsername, demoPassword));

    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{demoBaseRoute}, roundTripMs);
    QCOMPARE(m_kiosk->shopName(), demoShopName);
    QTRY_VERIFY(!m_kiosk->find("loginScreen"));
}

void TstShopAccountE2e::savedLoginStartsWithoutTheLogin()
{
    m_kiosk = std::make_unique<Kiosk>();
    STEP(waitForLoginScreen(*m_kiosk));
    STEP(logIn(*m_kiosk, demoUsername, demoPassword));
    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{demoBaseRoute}, roundTripMs);
    m_kiosk.reset();

    m_kiosk = std::make_unique<Kiosk>();

    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{demoBaseRoute}, roundTripMs);
    QCOMPARE(m_kiosk->history().value(0), QStringList{"/splash"});
    for (const QStringList &shown : m_kiosk->history())
        QVERIFY2(!shown.contains("/login"), qPrintable(shown.join(u',')));
    QCOMPARE(m_kiosk->shopName(), demoShopName);
}

void TstShopAccountE2e::signOutLeadsToTheLoginWithTheRememberedLogin()
{
    m_kiosk = std::make_unique<Kiosk>();
    STEP(waitForLoginScreen(*m_kiosk));
    STEP(logIn(*m_kiosk, demoUsername, demoPassword));
    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{demoBaseRoute}, roundTripMs);

    // The page's menu, its "Sign Out" entry, then the confirmation over the page.
    const auto openConfirmation = [this] {
        QVERIFY(m_kiosk->tap("placeholderMenu"));
        QTRY_VERIFY(m_kiosk->find("signOutItem"));
        QVERIFY(m_kiosk->tap("signOutItem"));
        QTRY_VERIFY(m_kiosk->find("confirmLogOutPopup"));
        QCOMPARE(stack(), (QStringList{demoBaseRoute, QString()}));
        QTRY_VERIFY(!m_kiosk->find("signOutItem"));
    };

    // "No" keeps the account.
    STEP(openConfirmation());
    QVERIFY(m_kiosk->tap("logOutNo"));
    QTRY_COMPARE(stack(), QStringList{demoBaseRoute});
    QCOMPARE(m_kiosk->shopName(), demoShopName);

    STEP(openConfirmation());
    QVERIFY(m_kiosk->tap("logOutYes"));
    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{"/login"}, roundTripMs);
    m_kiosk.reset();

    m_kiosk = std::make_unique<Kiosk>();
    STEP(waitForLoginScreen(*m_kiosk));
    QCOMPARE(stack(), QStringList{"/login"});
    QTRY_COMPARE(m_kiosk->textOf("usernameFieldInput"), demoUsername);
    QTRY_COMPARE(m_kiosk->textOf("passwordFieldInput"), demoPassword);

    // The remembered login signs in again as it stands.
    QVERIFY(m_kiosk->tap("loginButton"));
    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{demoBaseRoute}, roundTripMs);
}

void TstShopAccountE2e::savedLoginStartsWhileTheServerIsDown()
{
    m_kiosk = std::make_unique<Kiosk>();
    STEP(waitForLoginScreen(*m_kiosk));
    STEP(logIn(*m_kiosk, demoUsername, demoPassword));
    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{demoBaseRoute}, roundTripMs);
    m_kiosk.reset();
    QCOMPARE(stopServer(), 0);

    m_kiosk = std::make_unique<Kiosk>();

    QTRY_COMPARE_WITH_TIMEOUT(stack(), QStringList{demoBaseRoute}, roundTripMs);
    AppShell *shell = m_kiosk->shell();
    QVERIFY(shell && shell->auth());
    QCOMPARE(shell->auth()->state().variant(), AuthState::Success);
    QCOMPARE(shell->auth()->shopName(), demoShopName);
    // The saved account stands in for the profile without a complaint.
    QVERIFY2(!m_kiosk->find("toast"), qPrintable(m_kiosk->textOf("toast")));
}

void TstShopAccountE2e::refusedLoginShowsTheServersMessage_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << demoUsername << "checkin124";
    QTest::newRow("unknown username") << "nobody" << demoPassword;
}

void TstShopAccountE2e::refusedLoginShowsTheServersMessage()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    m_kiosk = std::make_unique<Kiosk>();
    STEP(waitForLoginScreen(*m_kiosk));

    STEP(logIn(*m_kiosk, username, password));

    QTRY_VERIFY_WITH_TIMEOUT(m_kiosk->find("toast"), roundTripMs);
    const QQuickItem *toast = m_kiosk->find("toast");
    QCOMPARE(toast->property("text").toString(), QStringLiteral("Incorrect username or password"));
    QCOMPARE(toast->property("kind").toInt(), int(Toast::Error));
    QCOMPARE(m_kiosk->findAll("toast").size(), 1);
    QCOMPARE(stack(), QStringList{"/login"});
    for (const QStringList &shown : m_kiosk->history())
        QVERIFY2(!shown.contains(demoBaseRoute), qPrintable(shown.join(u',')));
    // The form takes input again, with what was typed still in it.
    const QQuickItem *form = m_kiosk->find("loginForm");
    QVERIFY(form);
    QVERIFY(!form->property("isLoading").toBool());
    QCOMPARE(m_kiosk->textOf("usernameFieldInput"), username);
    QCOMPARE(m_kiosk->textOf("passwordFieldInput"), password);
}

QTEST_MAIN(TstShopAccountE2e)
#include "tst_shop_account_e2e.moc"
