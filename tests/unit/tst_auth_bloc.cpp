// The authentication state machine with fakes of the three services: statuses, the profile
// fetch and its fallbacks, account updates, refresh, log-out and close.
#include "fake_repos.h"
#include "feature/auth/bloc/auth_bloc.h"
#include "toast/toast.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Wraps fakeAccount; each call builds a new record, and the comparisons below rely on two calls
// with the same shop name being equal.
AccountModel account(const QString &shopName)
{
    return fakeAccount(shopName);
}

} // namespace

class TstAuthBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void savedLoginLeadsToSuccessWithTheFetchedProfile();
    void noSavedLoginLeadsToUnauthenticated();
    void profileFailureWithAStoredAccountShowsNoToast();
    void profileFailureWithNothingStoredShowsTheToastAndUsesTheDefaultAccount();
    void accountPublishedWhileLoggedOutIsIgnored();
    void refreshPublishesOnlyAChangedAccount();
    void logoutEndsUnauthenticated();
    void nothingArrivesAfterClose();
    void textForms();

private:
    // The fakes are shared with the bloc, so the tests can set their answers and read their
    // counters after the bloc has used them.
    std::shared_ptr<FakeAuthRepo> m_auth;
    std::shared_ptr<FakeAccountRepo> m_account;
    std::shared_ptr<FakeMasterDataRepo> m_masterData;
    std::shared_ptr<AuthBloc> m_bloc;
    // Every state published since init, in order; the starting unknown state is never in it
    // because it is not published.
    QList<AuthState> m_published;
};

// Each test gets new fakes and a new bloc; every stateChanged appends the state of that moment, so
// m_published records the exact sequence of published states.
void TstAuthBloc::init()
{
    m_auth = std::make_shared<FakeAuthRepo>();
    m_account = std::make_shared<FakeAccountRepo>();
    m_masterData = std::make_shared<FakeMasterDataRepo>();
    m_bloc = std::make_shared<AuthBloc>(m_auth, m_account, m_masterData);
    m_published.clear();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { m_published << m_bloc->state(); });
}

// Closes the bloc before it is released so that nothing from this test reaches the next one's
// list.
void TstAuthBloc::cleanup()
{
    m_bloc->close();
    m_bloc.reset();
}

// With a saved authenticated status, checkAuthenticate must end in exactly one success carrying
// the server's account, and master data is fetched once.
void TstAuthBloc::savedLoginLeadsToSuccessWithTheFetchedProfile()
{
    m_auth->saved = AuthStatus::authenticated(QStringLiteral("token"));
    m_account->server = account(QStringLiteral("Rosewood"));
    QCOMPARE(m_bloc->state(), AuthState::unknown());

    QCoro::waitFor(m_bloc->checkAuthenticate());

    QTRY_COMPARE(m_published, QList<AuthState>{AuthState::success(account(QStringLiteral("Rosewood")))});
    QCOMPARE(m_masterData->fetches, 1);
    QTest::qWait(20); // the account the profile published is the same: nothing new
    // Still one entry: the bloc does not publish again for an account equal to the one it already
    // holds.
    QCOMPARE(m_published.size(), 1);
}

// Without a saved login there is one unauthenticated state, and the profile is never requested.
void TstAuthBloc::noSavedLoginLeadsToUnauthenticated()
{
    QCoro::waitFor(m_bloc->checkAuthenticate());
    QTRY_COMPARE(m_published, QList<AuthState>{AuthState::unauthenticated()});
    QCOMPARE(m_account->profileRequests, 0);
}

// No server account is set here; the test expects the stored account to be used instead, with no
// error toast.
void TstAuthBloc::profileFailureWithAStoredAccountShowsNoToast()
{
    QSignalSpy toasts(Toast::instance(), &Toast::requested);
    m_account->stored = account(QStringLiteral("Stored salon"));
    m_auth->status.publish(AuthStatus::authenticated(QStringLiteral("token")));

    QTRY_COMPARE(m_published, QList<AuthState>{AuthState::success(account(QStringLiteral("Stored salon")))});
    QTest::qWait(5);
    QVERIFY(toasts.isEmpty());
}

// Nothing is stored or served: the bloc still succeeds with a default account whose intro screen
// is on with the label "TAP TO CHECKIN", and one error toast is requested.
void TstAuthBloc::profileFailureWithNothingStoredShowsTheToastAndUsesTheDefaultAccount()
{
    QSignalSpy toasts(Toast::instance(), &Toast::requested);
    m_auth->status.publish(AuthStatus::authenticated(QStringLiteral("token")));

    QTRY_COMPARE(m_published.size(), 1);
    const AuthState state = m_published.at(0);
    QVERIFY(state.isSuccess());
    QVERIFY(state.account()->introScreen.status);
    QCOMPARE(state.account()->introScreen.label, QStringLiteral("TAP TO CHECKIN"));
    QTRY_COMPARE(toasts.size(), 1);
    // Argument 0 of Toast::requested is the kind, and argument 1 is the text.
    QCOMPARE(toasts.at(0).at(0).value<Toast::Kind>(), Toast::Error);
    QCOMPARE(toasts.at(0).at(1).toString(), QStringLiteral("Exception: Get account fail, please try again!"));
}

// Once logged out, an account arriving on the account channel must not produce a success state.
void TstAuthBloc::accountPublishedWhileLoggedOutIsIgnored()
{
    m_auth->status.publish(AuthStatus::unauthenticated());
    QTRY_COMPARE(m_published.size(), 1);
    m_account->channel.publish(account(QStringLiteral("Anyone")));
    QTest::qWait(10);
    QCOMPARE(m_published, QList<AuthState>{AuthState::unauthenticated()});
}

// The first profile request comes from the login and the second from refresh, so the count reaches
// 2; an unchanged account publishes nothing, while a changed shop name publishes a second success.
void TstAuthBloc::refreshPublishesOnlyAChangedAccount()
{
    m_account->server = account(QStringLiteral("Rosewood"));
    m_auth->status.publish(AuthStatus::authenticated(QStringLiteral("token")));
    QTRY_COMPARE(m_published.size(), 1);

    m_bloc->refresh();
    QTRY_COMPARE(m_account->profileRequests, 2);
    QTest::qWait(20);
    QCOMPARE(m_published.size(), 1);

    m_account->server = account(QStringLiteral("Rosewood Nails & Spa"));
    m_bloc->refresh();
    QTRY_COMPARE(m_published.size(), 2);
    QCOMPARE(m_published.at(1), AuthState::success(account(QStringLiteral("Rosewood Nails & Spa"))));
}

// logout calls the auth service's log-out once and brings the state back to unauthenticated.
void TstAuthBloc::logoutEndsUnauthenticated()
{
    m_account->server = account(QStringLiteral("Rosewood"));
    m_auth->status.publish(AuthStatus::authenticated(QStringLiteral("token")));
    QTRY_VERIFY(m_bloc->state().isSuccess());

    m_bloc->logout();

    QTRY_COMPARE(m_bloc->state(), AuthState::unauthenticated());
    QCOMPARE(m_auth->logOuts, 1);
}

// After close, neither a status nor an account event publishes anything, and the state stays
// unknown.
void TstAuthBloc::nothingArrivesAfterClose()
{
    m_bloc->close();
    m_auth->status.publish(AuthStatus::unauthenticated());
    m_account->channel.publish(account(QStringLiteral("Anyone")));
    QTest::qWait(10);
    QVERIFY(m_published.isEmpty());
    QCOMPARE(m_bloc->state(), AuthState::unknown());
}

// success embeds the account's own text form inside "AuthState.success(account: ...)".
void TstAuthBloc::textForms()
{
    QCOMPARE(AuthState::unknown().toString(), QStringLiteral("AuthState.unknown()"));
    QCOMPARE(AuthState::unauthenticated().toString(), QStringLiteral("AuthState.unauthenticated()"));
    const AccountModel shop = account(QStringLiteral("Rosewood"));
    QCOMPARE(AuthState::success(shop).toString(), "AuthState.success(account: " + shop.toString() + ")");
}

QTEST_GUILESS_MAIN(TstAuthBloc)
#include "tst_auth_bloc.moc"
