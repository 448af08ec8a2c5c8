// The login form's state machine with a fake authentication service: its state record, its
// events, the remembered-login prefill and the login's busy, failure and success paths.
#include "fake_repos.h"
#include "feature/auth/login/login_bloc.h"

#include <QSignalSpy>
#include <QTest>

// Registers std::exception_ptr with the meta-type system, which addColumn and QFETCH need before
// the failure column of failedLoginPublishesTheFailureText_data can hold it.
Q_DECLARE_METATYPE(std::exception_ptr)

class TstLoginBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void stateTextForm_data();
    void stateTextForm();
    void copyWithKeepsOrClearsTheError();
    void eventTextForms();
    void prefillsTheRememberedLogin_data();
    void prefillsTheRememberedLogin();
    void prefillOverwritesEarlyTyping();
    void prefillAfterCloseChangesNothing();
    void loginSendsTheTypedTextsAndStaysBusyOnSuccess();
    void failedLoginPublishesTheFailureText_data();
    void failedLoginPublishesTheFailureText();
    void eyeKeepsTheErrorAndBoxClearsIt();
    void answerAfterCloseIsDropped();
    void fieldMessages_data();
    void fieldMessages();

private:
    // Every bloc is built on the shared m_auth, so a test sets the fake's remembered login,
    // failure or delay on it and later reads back what the bloc sent through the same object.
    std::shared_ptr<LoginBloc> makeBloc() { return std::make_shared<LoginBloc>(m_auth); }
    // Logs in with a failure of the given text and waits for the idle state.
    void failOnce(LoginBloc &bloc, const QString &text)
    {
        // The failure stays set on the shared fake after this call, so any later login in the same
        // test fails again unless the test changes loginFailure.
        m_auth->loginFailure = std::make_exception_ptr(ServerException(text));
        bloc.login();
        // The login's answer arrives asynchronously, so the check must keep spinning the event
        // loop until the error shows up rather than test once.
        QTRY_VERIFY(bloc.state().hasError());
    }

    std::shared_ptr<FakeAuthRepo> m_auth;
};

// init runs before every test function, so no test sees a remembered login, failure or delay that
// another test set.
void TstLoginBloc::init()
{
    m_auth = std::make_shared<FakeAuthRepo>();
}

void TstLoginBloc::stateTextForm_data()
{
    QTest::addColumn<LoginState>("state");
    QTest::addColumn<QString>("text");
    // The expected text fixes field order and spelling: empty texts print as nothing after the
    // colon, booleans as true or false, and an absent error as null; the initial state has
    // savePassword and obscureText both true.
    QTest::newRow("initial") << LoginState()
                             << "LoginState(username: , password: , isLoading: false, savePassword: true, "
                                "obscureText: true, error: null)";
    // copyWith takes a designated-initializer record, so only the named fields change; here three
    // change at once and the username, password and isLoading keep their initial values.
    QTest::newRow("failed, shown, unticked")
        << LoginState().copyWith({.savePassword = false, .obscureText = false, .error = QString("Access denied!")})
        << "LoginState(username: , password: , isLoading: false, savePassword: false, obscureText: false, "
           "error: Access denied!)";
}

void TstLoginBloc::stateTextForm()
{
    QFETCH(LoginState, state);
    QFETCH(QString, text);
    QCOMPARE(state.toString(), text);
}

void TstLoginBloc::copyWithKeepsOrClearsTheError()
{
    const LoginState failed = LoginState().copyWith({.error = QString("Access denied!")});
    // Leaving .error out of the record keeps the existing error, so the busy copy still carries
    // the failure text.
    const LoginState busy = failed.copyWith({.isLoading = true});
    QCOMPARE(busy.errorText(), QStringLiteral("Access denied!"));
    QVERIFY(busy.isLoading());

    // Passing an empty optional explicitly clears the error, unlike leaving the field out;
    // copyWith has to tell these two cases apart.
    const LoginState cleared = failed.copyWith({.error = std::optional<QString>()});
    QVERIFY(!cleared.hasError());
    // Once cleared, the state must equal a fresh LoginState and hash the same, so equality and
    // qHash have to agree on the error field.
    QCOMPARE(cleared, LoginState());
    QCOMPARE(qHash(cleared), qHash(LoginState()));
    QVERIFY(failed != LoginState());
}

void TstLoginBloc::eventTextForms()
{
    // Each event prints as LoginEvent.<name>() with no arguments.
    QCOMPARE(toString(LoginEvent::login), QStringLiteral("LoginEvent.login()"));
    QCOMPARE(toString(LoginEvent::savePass), QStringLiteral("LoginEvent.savePass()"));
    QCOMPARE(toString(LoginEvent::hidePass), QStringLiteral("LoginEvent.hidePass()"));
}

void TstLoginBloc::prefillsTheRememberedLogin_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("remembered") << "demo" << "checkin123";
    // With nothing remembered, both fields stay empty and the state stays the initial one.
    QTest::newRow("none") << "" << "";
}

void TstLoginBloc::prefillsTheRememberedLogin()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    // Set before makeBloc: the bloc starts the lookup of the remembered login by itself, with no
    // further call from the test.
    m_auth->remembered = {username, password};
    const auto bloc = makeBloc();
    // The store answers later: the fields start empty.
    QCOMPARE(bloc->usernameController()->text(), QString());
    // A fixed 30 ms lets the fake's answer arrive; the checks after it expect both fields filled
    // while the state record still equals the initial one, so the prefill touches only the text
    // controllers.
    QTest::qWait(30);
    QCOMPARE(bloc->usernameController()->text(), username);
    QCOMPARE(bloc->passwordController()->text(), password);
    QCOMPARE(bloc->state(), LoginState());
}

void TstLoginBloc::prefillOverwritesEarlyTyping()
{
    m_auth->remembered = {"demo", "checkin123"};
    const auto bloc = makeBloc();
    // Text typed before the store answers is replaced, not kept: the final username is the
    // remembered one.
    bloc->usernameController()->setText("typed");
    QTRY_COMPARE(bloc->usernameController()->text(), QStringLiteral("demo"));
}

void TstLoginBloc::prefillAfterCloseChangesNothing()
{
    m_auth->remembered = {"demo", "checkin123"};
    auto bloc = makeBloc();
    // Closing before the answer arrives must stop the bloc from writing into its controllers; the
    // username is still empty 30 ms later.
    bloc->close();
    QTest::qWait(30);
    QCOMPARE(bloc->usernameController()->text(), QString());

    // Nor does the machine's end before the store answers break anything.
    makeBloc().reset();
    QTest::qWait(30);
}

void TstLoginBloc::loginSendsTheTypedTextsAndStaysBusyOnSuccess()
{
    const auto bloc = makeBloc();
    // Waits out the prefill so it cannot overwrite the texts set below, as
    // prefillOverwritesEarlyTyping shows it would.
    QTest::qWait(20);
    bloc->usernameController()->setText("demo");
    bloc->passwordController()->setText("checkin123");
    // From the initial true, save leaves savePassword false.
    bloc->save(); // unticked: the login goes out all the same
    QTRY_VERIFY(!bloc->state().savePassword());

    bloc->login();
    QTRY_VERIFY(bloc->state().isLoading());
    // Success is seen through the fake's status, which must end up authenticated with the token
    // the fake hands out, not through the bloc's own state.
    QTRY_VERIFY(m_auth->status.latest() == AuthStatus::authenticated("token"));
    // The extra 20 ms gives any late state change time to land before the busy and error checks.
    QTest::qWait(20);

    // The fake records each login call, so exactly one entry holding the two typed texts means one
    // request went out.
    QCOMPARE(m_auth->logins, (QList<UserLogin>{{"demo", "checkin123"}}));
    QVERIFY(bloc->state().isLoading());
    QVERIFY(!bloc->state().hasError());
}

void TstLoginBloc::failedLoginPublishesTheFailureText_data()
{
    // These two client failures serve as the causes wrapped by the login failures below: one for
    // an answered request, one for a request that got no answer.
    const HttpClientException answered(HttpFailureKind::BadResponse, ApiRequest{}, std::nullopt, "400");
    const HttpClientException unanswered(HttpFailureKind::ConnectionError, ApiRequest{}, std::nullopt, "refused");
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("rejected with the server's message")
        << std::make_exception_ptr(BadRequestException(answered, "Username or password is incorrect"))
        << "Username or password is incorrect";
    // With no message from the server the row expects the fixed fallback text.
    QTest::newRow("rejected without a message")
        << std::make_exception_ptr(UnauthorizedException(answered, std::nullopt)) << "Access denied!";
    QTest::newRow("no connection") << std::make_exception_ptr(NoInternetConnectionException(unanswered))
                                   << "No internet connection detected, please try again.";
    // A plain GeneralException is shown with an "Exception: " prefix, while the server-side
    // failures above show their message as it is.
    QTest::newRow("answer without a token")
        << std::make_exception_ptr(GeneralException("Login failed")) << "Exception: Login failed";
}

void TstLoginBloc::failedLoginPublishesTheFailureText()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, text);
    const auto bloc = makeBloc();
    // toggle and save switch obscureText and savePassword off first, so the final compare shows
    // which of the two the failure resets.
    bloc->toggle();
    bloc->save();
    QTRY_VERIFY(!bloc->state().savePassword() && !bloc->state().obscureText());
    m_auth->loginFailure = failure;
    QList<LoginState> published;
    // Records the state at each stateChanged emission so the test can check the order of the
    // published states.
    connect(bloc.get(), &BlocBase::stateChanged, this, [&] { published << bloc->state(); });

    bloc->login();

    // Exactly two publications are expected: first the busy state, which must carry no error, then
    // the failed one.
    QTRY_COMPARE(published.size(), 2);
    QVERIFY(published[0].isLoading() && !published[0].hasError());
    // Idle again, the box ticked again, the eye as it was.
    QCOMPARE(published[1], LoginState().copyWith({.obscureText = false, .error = text}));
}

void TstLoginBloc::eyeKeepsTheErrorAndBoxClearsIt()
{
    const auto bloc = makeBloc();
    // failOnce leaves the bloc idle with the error set.
    failOnce(*bloc, "Access denied!");

    // toggle changes only obscureText; the error text survives it.
    bloc->toggle();
    QTRY_VERIFY(!bloc->state().obscureText());
    QCOMPARE(bloc->state().errorText(), QStringLiteral("Access denied!"));

    // save, by contrast, clears the error as it unticks the box.
    bloc->save();
    QTRY_VERIFY(!bloc->state().savePassword());
    QVERIFY(!bloc->state().hasError());

    // The eye also ends a busy state.
    m_auth->loginDelay = std::chrono::milliseconds(200);
    bloc->login();
    QTRY_VERIFY(bloc->state().isLoading());
    // Toggling while busy ends the busy state before the delayed answer arrives.
    bloc->toggle();
    QTRY_VERIFY(!bloc->state().isLoading());
}

void TstLoginBloc::answerAfterCloseIsDropped()
{
    auto bloc = makeBloc();
    m_auth->loginFailure = std::make_exception_ptr(ServerException("late"));
    // The 50 ms delay keeps the login pending while the test closes and releases the bloc.
    m_auth->loginDelay = std::chrono::milliseconds(50);
    bloc->login();
    QTRY_VERIFY(bloc->state().isLoading());
    bloc->close();
    // The weak pointer observes the bloc's lifetime without keeping it alive.
    const std::weak_ptr<LoginBloc> watch = bloc;
    bloc.reset();
    QVERIFY(!watch.expired()); // the running handler keeps it
    // The bloc must be destroyed within QTRY's timeout, so the running handler lets go of it once
    // the delayed failure has been handled.
    QTRY_VERIFY(watch.expired());
}

void TstLoginBloc::fieldMessages_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("usernameMessage");
    QTest::addColumn<QString>("passwordMessage");
    // Each field is judged on its own: an empty text gives that field's message and a non-empty
    // one an empty string; the single character "x" is enough.
    QTest::newRow("both empty") << "" << "" << "Username is not Empty!" << "Password is not Empty!";
    QTest::newRow("no password") << "demo" << "" << "" << "Password is not Empty!";
    QTest::newRow("no username") << "" << "x" << "Username is not Empty!" << "";
    QTest::newRow("both") << "demo" << "x" << "" << "";
}

void TstLoginBloc::fieldMessages()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, usernameMessage);
    QFETCH(QString, passwordMessage);
    // usernameError and passwordError are static, so validation needs neither a bloc nor the fake.
    QCOMPARE(LoginBloc::usernameError(username), usernameMessage);
    QCOMPARE(LoginBloc::passwordError(password), passwordMessage);
}

// QTEST_GUILESS_MAIN provides a core application with the event loop that the timed waits and
// queued answers need, without a GUI.
QTEST_GUILESS_MAIN(TstLoginBloc)
#include "tst_login_bloc.moc"
