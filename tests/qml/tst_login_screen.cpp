// The login screen in an offscreen window with a fake authentication service, driven by taps
// and typing: the remembered-login prefill, the field filters and limits, the messages on
// submit, the busy state, a failed login and the card above the on-screen keyboard.
#include "fake_app_services.h"
#include "quick_test_view.h"
#include "toast/toast.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// TextInput.echoMode values.
constexpr int echoNormal = 0;
// The values of TextInput.echoMode read from the field's echoMode property: Normal is 0 and
// Password is 2.
constexpr int echoPassword = 2;

// Types the text into the window's focused item, one key at a time.
void typeText(QWindow *window, const QString &text)
{
    // toLatin1 turns each character into a key code, so the texts typed in these tests are plain
    // ASCII.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The page under test: the login screen named "screen", whose "bloc" property open() reads, and a
// ToastHost that shows the toasts.
const QByteArray loginPage = R"(
import QtQuick
import Kestory

Item {
    LoginScreen { objectName: "screen"; anchors.fill: parent }
    ToastHost { }
}
)";

} // namespace

// Each test opens its own page on fresh fakes registered in init. It drives the fields by taps and
// key clicks, and reads the result both from the items on screen and from the screen's LoginBloc
// state. The FakeAuthRepo records the logins it receives and supplies the remembered login, a
// failure and a delay.
class TstLoginScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void prefillsTheRememberedLogin_data();
    void prefillsTheRememberedLogin();
    void typingDropsSpacesAndStopsAtTheLimit_data();
    void typingDropsSpacesAndStopsAtTheLimit();
    void emptyFieldsShowTheirMessagesAndSendNothing_data();
    void emptyFieldsShowTheirMessagesAndSendNothing();
    void sendKeyOfThePasswordLogsIn();
    void failedLoginIsToastedAndTicksRememberAgain_data();
    void failedLoginIsToastedAndTicksRememberAgain();
    void eyeShowsAndHidesThePassword();
    void tapOutsideAFieldRemovesTheFocus();
    void cardStaysAboveTheKeyboard_data();
    void cardStaysAboveTheKeyboard();
    void missingMachineIsLoggedNotFatal();

private:
    // One opened login page: the view that owns the window and the LoginBloc the screen exposes.
    // Items are found by objectName.
    struct Page
    {
        std::unique_ptr<QuickTestView> view;
        LoginBloc *bloc = nullptr;

        QQuickItem *find(const char *name) const { return view->find(QLatin1String(name)); }
        // Taps the centre of the named item in scene coordinates.
        void tap(const char *name) const { view->tap(QuickTestView::centreOf(find(name))); }
        // Taps the field and types into it as a keyboard does.
        void type(const char *field, const QString &text) const
        {
            tap(field);
            QTRY_VERIFY(find(field)->hasActiveFocus());
            typeText(&view->view(), text);
        }
        QString shown(const char *field) const { return find(field)->property("text").toString(); }
    };

    // The window is activated and waited for so that key clicks reach the focused field. A screen
    // without a bloc ends the whole run, since no test can check state without it. The default
    // size is 1280 by 896.
    Page open(QSize size = {1280, 896})
    {
        Page page;
        page.view = std::make_unique<QuickTestView>(loginPage, size);
        page.view->view().requestActivate();
        QTest::qWaitForWindowActive(&page.view->view());
        page.bloc = qvariant_cast<LoginBloc *>(page.find("screen")->property("bloc"));
        if (!page.bloc)
            qFatal("the login screen has no state machine");
        return page;
    }

    std::shared_ptr<FakeAuthRepo> m_auth;
};

void TstLoginScreen::init()
{
    // Toasts are delivered on the event loop: what the last test asked for arrives now.
    QCoreApplication::sendPostedEvents();
    // Fresh fakes for each test, so recorded logins and the remembered pair start empty.
    m_auth = std::make_shared<FakeAuthRepo>();
    registerFakeAppServices(m_auth, std::make_shared<FakeAccountRepo>());
}

void TstLoginScreen::prefillsTheRememberedLogin_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("remembered") << "demo" << "checkin123";
    QTest::newRow("none") << "" << "";
}

void TstLoginScreen::prefillsTheRememberedLogin()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    // The pair the fake hands back as the remembered login; the "none" row expects both fields to
    // stay empty.
    m_auth->remembered = {username, password};
    const Page page = open();
    // The remembered login arrives after the screen is built, so a short wait lets it fill the
    // fields.
    QTest::qWait(50);
    QCOMPARE(page.shown("usernameFieldInput"), username);
    QCOMPARE(page.shown("passwordFieldInput"), password);
}

void TstLoginScreen::typingDropsSpacesAndStopsAtTheLimit_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("username spaces") << QByteArray("usernameFieldInput") << " de mo " << "demo";
    QTest::newRow("password spaces") << QByteArray("passwordFieldInput") << "check in 123" << "checkin123";
    // The username stops at 50 characters: 51 typed 'u' keep 50. The password stops at 30
    // characters, so the 31st key, an 'x', is dropped.
    QTest::newRow("51st username character")
        << QByteArray("usernameFieldInput") << QString(51, u'u') << QString(50, u'u');
    QTest::newRow("31st password character")
        << QByteArray("passwordFieldInput") << QString(30, u'p') + u'x' << QString(30, u'p');
}

void TstLoginScreen::typingDropsSpacesAndStopsAtTheLimit()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const Page page = open();
    QTest::qWait(30); // the (empty) prefill has landed

    page.type(field.constData(), typed);

    QCOMPARE(page.shown(field.constData()), kept);
    // The controller is checked as well as the field, so the filter and the limit hold for the
    // text the bloc will send, not only for what is shown.
    TextEditingController *controller =
        field.startsWith("username") ? page.bloc->usernameController() : page.bloc->passwordController();
    QCOMPARE(controller->text(), kept);
}

void TstLoginScreen::emptyFieldsShowTheirMessagesAndSendNothing_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("usernameMessage");
    QTest::addColumn<bool>("passwordMessage");
    QTest::newRow("both empty") << "" << "" << true << true;
    QTest::newRow("empty password") << "demo" << "" << false << true;
    QTest::newRow("empty username") << "" << "checkin123" << true << false;
}

void TstLoginScreen::emptyFieldsShowTheirMessagesAndSendNothing()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(bool, usernameMessage);
    QFETCH(bool, passwordMessage);
    const Page page = open();
    QTest::qWait(30);
    if (!username.isEmpty())
        page.type("usernameFieldInput", username);
    if (!password.isEmpty())
        page.type("passwordFieldInput", password);
    // No message while typing: the form checks only on submit.
    QVERIFY(!page.find("usernameFieldError")->isVisible());
    QVERIFY(!page.find("passwordFieldError")->isVisible());

    // Submit is the point where the empty-field messages appear.
    page.tap("loginButton");
    QTest::qWait(30);

    QCOMPARE(page.find("usernameFieldError")->isVisible(), usernameMessage);
    QCOMPARE(page.find("passwordFieldError")->isVisible(), passwordMessage);
    if (usernameMessage)
        QCOMPARE(page.find("usernameFieldError")->property("text").toString(), QStringLiteral("Username is not Empty!"));
    if (passwordMessage)
        QCOMPARE(page.find("passwordFieldError")->property("text").toString(), QStringLiteral("Password is not Empty!"));
    // The fake records each login call; nothing is recorded when a field was empty, and the form
    // is not left busy.
    QVERIFY(m_auth->logins.isEmpty());
    QVERIFY(!page.bloc->state().isLoading());
}

void TstLoginScreen::sendKeyOfThePasswordLogsIn()
{
    const Page page = open();
    QTest::qWait(30);
    page.type("usernameFieldInput", "demo");
    // The username's keyboard action moves on to the password.
    QTest::keyClick(&page.view->view(), Qt::Key_Return);
    QTRY_VERIFY(page.find("passwordFieldInput")->hasActiveFocus());
    typeText(&page.view->view(), "checkin123");
    QTest::keyClick(&page.view->view(), Qt::Key_Return);

    // Return in the password field submits exactly one login with what was typed.
    QTRY_COMPARE(m_auth->logins, (QList<UserLogin>{{"demo", "checkin123"}}));
    // Submitting takes the focus out of the password field.
    QVERIFY(!page.find("passwordFieldInput")->hasActiveFocus());
}

void TstLoginScreen::failedLoginIsToastedAndTicksRememberAgain_data()
{
    QuickTestView::addWindowSizes();
}

void TstLoginScreen::failedLoginIsToastedAndTicksRememberAgain()
{
    QFETCH(QSize, window);
    // Each toast request is recorded with its kind and its text as the first two arguments.
    QSignalSpy toasts(Toast::instance(), &Toast::requested);
    m_auth->remembered = {"demo", "wrong"};
    // The fake throws this server error after 300 ms, which leaves time to tap while the form is
    // busy.
    m_auth->loginFailure = std::make_exception_ptr(ServerException("Username or password is incorrect"));
    m_auth->loginDelay = std::chrono::milliseconds(300);
    Page page = open(window);
    QTRY_COMPARE(page.shown("passwordFieldInput"), QStringLiteral("wrong"));
    // Remember is unticked first, so the check after the failure can see it ticked again.
    page.tap("rememberPassword");
    QTRY_VERIFY(!page.bloc->state().savePassword());

    page.tap("loginButton");

    // Busy: the button shows its dots and the whole form takes no touch.
    QTRY_VERIFY(page.bloc->state().isLoading());
    QTRY_VERIFY(page.find("submitDots")->isVisible());
    page.tap("passwordEye");
    page.tap("rememberPassword");
    QTest::qWait(50);
    // Both taps made while the form was busy were ignored: the password stays hidden and remember
    // stays off.
    QVERIFY(page.bloc->state().obscureText());
    QVERIFY(!page.bloc->state().savePassword());

    QTRY_VERIFY(!page.bloc->state().isLoading());
    // A single error toast that carries the server's message as it is.
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts[0][0].value<Toast::Kind>(), Toast::Error);
    QCOMPARE(toasts[0][1].toString(), QStringLiteral("Username or password is incorrect"));
    // The failure ticks remember again, both in the bloc state and on the checkbox item.
    QVERIFY(page.bloc->state().savePassword());
    QTRY_VERIFY(page.find("tileCheckbox")->property("value").toBool());
    page.view->saveShot(QStringLiteral("login-error-%1").arg(window.width()));

    // Usable again.
    page.tap("passwordEye");
    QTRY_VERIFY(!page.bloc->state().obscureText());
}

void TstLoginScreen::eyeShowsAndHidesThePassword()
{
    m_auth->remembered = {"demo", "checkin123"};
    const Page page = open();
    QQuickItem *password = page.find("passwordFieldInput");
    QCOMPARE(password->property("echoMode").toInt(), echoPassword);
    page.tap("passwordEye");
    QTRY_COMPARE(password->property("echoMode").toInt(), echoNormal);
    page.tap("passwordEye");
    QTRY_COMPARE(password->property("echoMode").toInt(), echoPassword);
}

void TstLoginScreen::tapOutsideAFieldRemovesTheFocus()
{
    const Page page = open();
    page.tap("usernameFieldInput");
    QTRY_VERIFY(page.find("usernameFieldInput")->hasActiveFocus());
    page.view->tap(QPointF(30, 30));
    QTRY_VERIFY(!page.find("usernameFieldInput")->hasActiveFocus());
}

void TstLoginScreen::cardStaysAboveTheKeyboard_data()
{
    QuickTestView::addWindowSizes();
}

void TstLoginScreen::cardStaysAboveTheKeyboard()
{
    QFETCH(QSize, window);
    const Page page = open(window);
    page.view->saveShot(QStringLiteral("login-%1").arg(window.width()));
    // 40% of the window height. For example, 896 gives 358.4, so the card's bottom must be at most
    // 537.6.
    const qreal keyboard = window.height() * 0.4;
    // Setting the property stands for a keyboard opening; no input method is involved.
    page.find("screen")->setProperty("keyboardHeight", keyboard);

    QQuickItem *card = page.find("loginContainer");
    const auto cardBottom = [card] { return card->mapToScene(QPointF(0, card->height())).y(); };
    QTRY_VERIFY2(cardBottom() <= window.height() - keyboard,
                 qPrintable(QStringLiteral("card bottom %1").arg(cardBottom())));
    page.view->saveShot(QStringLiteral("login-keyboard-%1").arg(window.width()));
}

void TstLoginScreen::missingMachineIsLoggedNotFatal()
{
    // With an empty registry the screen logs a critical message that names the missing LoginBloc,
    // still builds its form, and exposes a null bloc.
    getIt().reset();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("LoginBloc is not registered"));
    QuickTestView view(loginPage);
    QVERIFY(view.find("loginForm"));
    QVERIFY(!view.find("screen")->property("bloc").value<LoginBloc *>());
}

QTEST_MAIN(TstLoginScreen)
#include "tst_login_screen.moc"
