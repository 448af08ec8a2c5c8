// The check-in state machine with a fake repository: keypad editing, submit validation,
// the request's progress, and the display formats of a phone number.
#include "domain/api/api_exceptions.h"
#include "feature/home/bloc/checkin_bloc.h"
#include "toast/toast.h"
#include "ui/extension/string_ext.h"
#include "ui/utils/text_input_formatter.h"

#include <qcoro/qcorotimer.h>

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Records each requested phone and answers after 20 ms, which leaves time to observe Loading and
// to close mid-request; without an answer it throws ResponseMapperException.
class FakeCheckinRepo : public CheckinRepo
{
public:
    QStringList requests;
    std::optional<Customer> answer; // none: the answer holds no customer record

    QCoro::Task<Customer> checkin(const QString &phone) override
    {
        requests << phone;
        co_await QCoro::sleepFor(20ms);
        if (!answer)
            throw ResponseMapperException();
        co_return Customer(*answer); // a copy: co_return of a member would move it away
    }
};

// Compared by value against published states, so each call must build the same record.
Customer sampleCustomer()
{
    Customer customer;
    customer.id = QStringLiteral("c1");
    customer.fullName = QStringLiteral("Mai Tran");
    customer.phone = QStringLiteral("4085551234");
    customer.points = 12;
    return customer;
}

} // namespace

class TstCheckinBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keypad_data();
    void keypad();
    void submitValidation_data();
    void submitValidation();
    void submitSucceeds();
    void submitFailsWithoutCustomerAndCanBeRetried();
    void editingDuringFailKeepsFail();
    void answerAfterCloseIsDropped();
    void textForms_data();
    void textForms();
    void transitions_data();
    void transitions();
    void displayFormat_data();
    void displayFormat();
    void toPhoneUs_data();
    void toPhoneUs();

private:
    // Sends the keypad operations of a script: digits, 'd' delete, 'c' clear, 't' tick.
    void play(const QString &script);
    // Waits until the queued events have been handled.
    void settle() { QTest::qWait(1); QCoreApplication::processEvents(); }

    // Shared with the bloc, so the tests can set its answer and read its requests.
    std::shared_ptr<FakeCheckinRepo> m_repo;
    std::shared_ptr<CheckinBloc> m_bloc;
    QList<CheckinState> m_published;
};

// Each test gets a new repo and bloc; m_published records every published state from here on, in
// order.
void TstCheckinBloc::init()
{
    m_repo = std::make_shared<FakeCheckinRepo>();
    m_bloc = std::make_shared<CheckinBloc>(m_repo);
    m_published.clear();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { m_published << m_bloc->state(); });
}

void TstCheckinBloc::cleanup()
{
    m_bloc->close();
    m_bloc.reset();
}

// Characters other than digits, 'd', 'c' and 't' are ignored; one settle after the whole script
// lets all queued events be handled before the checks.
void TstCheckinBloc::play(const QString &script)
{
    for (const QChar op : script) {
        if (op.isDigit())
            m_bloc->enterNumber(QString(op));
        else if (op == u'd')
            m_bloc->deleteNumber();
        else if (op == u'c')
            m_bloc->clearNumber();
        else if (op == u't')
            m_bloc->toggleAgree(true);
    }
    settle();
}

// Each accepted digit, delete, tick or clear publishes one state: "408d" gives 3 + 1 = 4, "40tc"
// gives 2 + 1 + 1 = 4, and in "40855512349" the eleventh digit publishes nothing, so 10. Delete on
// an empty number and clear of the initial state publish nothing.
void TstCheckinBloc::keypad_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("agreePolicy");
    QTest::addColumn<int>("published");

    QTest::newRow("digits are appended") << "408555" << "408555" << true << 6;
    QTest::newRow("ten digits") << "4085551234" << "4085551234" << true << 10;
    QTest::newRow("the eleventh digit is dropped") << "40855512349" << "4085551234" << true << 10;
    QTest::newRow("delete removes the last digit") << "408d" << "40" << true << 4;
    QTest::newRow("delete with one digit empties") << "4d" << "" << true << 2;
    QTest::newRow("delete with none publishes nothing") << "d" << "" << true << 0;
    QTest::newRow("tick toggles") << "t" << "" << false << 1;
    QTest::newRow("clear empties and ticks again") << "40tc" << "" << true << 4;
    QTest::newRow("clear of the initial state publishes nothing") << "c" << "" << true << 0;
    QTest::newRow("tick kept while typing") << "t12" << "12" << false << 3;
}

// Editing never leaves the Init variant.
void TstCheckinBloc::keypad()
{
    QFETCH(QString, script);
    QFETCH(QString, phone);
    QFETCH(bool, agreePolicy);
    QFETCH(int, published);

    play(script);

    QCOMPARE(m_bloc->state().variant(), CheckinState::Init);
    QCOMPARE(m_bloc->state().phone(), phone);
    QCOMPARE(m_bloc->state().agreePolicy(), agreePolicy);
    QCOMPARE(m_published.size(), published);
}

// The policy tick is checked before the length: an unticked box with only 3 digits still shows
// just the policy message, and 9 or 0 ticked digits show the phone message.
void TstCheckinBloc::submitValidation_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("toast");

    QTest::newRow("unticked and short: only the policy message")
        << "t123" << "Please check box agree to the\nPrivacy Policy and Store policy!";
    QTest::newRow("unticked with ten digits")
        << "t4085551234" << "Please check box agree to the\nPrivacy Policy and Store policy!";
    QTest::newRow("nine digits") << "408555123" << "Please checking phone number!";
    QTest::newRow("no digits") << "" << "Please checking phone number!";
}

// A rejected submit asks for exactly one error toast, leaves the state as it was, and sends no
// request.
void TstCheckinBloc::submitValidation()
{
    QFETCH(QString, script);
    QFETCH(QString, toast);
    QSignalSpy toasts(Toast::instance(), &Toast::requested);
    play(script);
    const CheckinState before = m_bloc->state();

    m_bloc->submit();
    settle();

    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.at(0).at(0).value<Toast::Kind>(), Toast::Error);
    QCOMPARE(toasts.at(0).at(1).toString(), toast);
    QCOMPARE(m_bloc->state(), before);
    QVERIFY(m_repo->requests.isEmpty());
}

// The typing states are cleared first so that only submit's states are counted: Loading, then
// Success, both keeping the phone and the tick.
void TstCheckinBloc::submitSucceeds()
{
    QSignalSpy toasts(Toast::instance(), &Toast::requested);
    m_repo->answer = sampleCustomer();
    play(QStringLiteral("4085551234"));
    m_published.clear();

    m_bloc->submit();

    QTRY_COMPARE(m_published.size(), 2);
    QCOMPARE(m_repo->requests, QStringList{QStringLiteral("4085551234")});
    QCOMPARE(m_published.at(0).variant(), CheckinState::Loading);
    QCOMPARE(m_published.at(0).phone(), QStringLiteral("4085551234"));
    QCOMPARE(m_published.at(1).variant(), CheckinState::Success);
    QCOMPARE(m_published.at(1).customer(), std::optional<Customer>(sampleCustomer()));
    QCOMPARE(m_published.at(1).phone(), QStringLiteral("4085551234"));
    QVERIFY(m_published.at(1).agreePolicy());
    QVERIFY(toasts.isEmpty());

    // The home screen clears after routing: back to the initial state.
    m_bloc->clearNumber();
    QTRY_COMPARE(m_bloc->state(), CheckinState::initial());
}

// With no answer the fetch throws: Loading then Fail, keeping the phone and the tick; a second
// submit from Fail is accepted and publishes Loading as the third state.
void TstCheckinBloc::submitFailsWithoutCustomerAndCanBeRetried()
{
    QSignalSpy toasts(Toast::instance(), &Toast::requested);
    play(QStringLiteral("4085551234"));
    m_published.clear();

    m_bloc->submit();
    QTRY_COMPARE(m_published.size(), 2);
    QCOMPARE(m_published.at(0).variant(), CheckinState::Loading);
    QCOMPARE(m_published.at(1).variant(), CheckinState::Fail);
    QCOMPARE(m_published.at(1).phone(), QStringLiteral("4085551234"));
    QVERIFY(m_published.at(1).agreePolicy());
    QVERIFY(toasts.isEmpty()); // the failed check-in shows no message

    m_repo->answer = sampleCustomer();
    m_bloc->submit();
    QTRY_COMPARE(m_bloc->state().variant(), CheckinState::Success);
    QCOMPARE(m_published.at(2).variant(), CheckinState::Loading);
    QCOMPARE(m_repo->requests.size(), 2);
}

// In Fail, 't' unticks and 'd' drops the last digit, yet the variant stays Fail.
void TstCheckinBloc::editingDuringFailKeepsFail()
{
    play(QStringLiteral("4085551234"));
    m_bloc->submit();
    QTRY_COMPARE(m_bloc->state().variant(), CheckinState::Fail);

    play(QStringLiteral("td"));

    QCOMPARE(m_bloc->state().variant(), CheckinState::Fail);
    QCOMPARE(m_bloc->state().phone(), QStringLiteral("408555123"));
    QCOMPARE(m_bloc->state().agreePolicy(), false);
}

// A weak_ptr watches the bloc's lifetime without keeping it alive.
void TstCheckinBloc::answerAfterCloseIsDropped()
{
    m_repo->answer = sampleCustomer();
    play(QStringLiteral("4085551234"));
    m_bloc->submit();
    QTRY_COMPARE(m_bloc->state().variant(), CheckinState::Loading);
    std::weak_ptr<CheckinBloc> watch = m_bloc;
    m_bloc->close();
    const int publishedAtClose = m_published.size();

    // The screen lets go of the machine; the request still in flight keeps it alive.
    QObject::disconnect(m_bloc.get(), nullptr, this, nullptr);
    m_bloc.reset();
    // Still alive right after the reset, and released only once the 20 ms request ends, with
    // nothing published after close.
    QVERIFY(!watch.expired());
    QTRY_VERIFY(watch.expired());
    QCOMPARE(m_published.size(), publishedAtClose);
    QCOMPARE(m_repo->requests.size(), 1);
    m_bloc = std::make_shared<CheckinBloc>(m_repo); // for cleanup()
}

// copyWith takes the phone and then the tick; every variant prints both, and success adds the
// customer's own text form.
void TstCheckinBloc::textForms_data()
{
    QTest::addColumn<CheckinState>("state");
    QTest::addColumn<QString>("text");

    const CheckinState typed = CheckinState::initial().copyWith(QStringLiteral("408"), false);
    QTest::newRow("init") << typed << "CheckinState.init(phone: 408, agreePolicy: false)";
    QTest::newRow("loading") << CheckinState::loading(typed) << "CheckinState.loading(phone: 408, agreePolicy: false)";
    QTest::newRow("fail") << CheckinState::fail(typed) << "CheckinState.fail(phone: 408, agreePolicy: false)";
    QTest::newRow("success")
        << CheckinState::success(typed, sampleCustomer())
        << "CheckinState.success(phone: 408, agreePolicy: false, customer: " + sampleCustomer().toString() + ")";
}

void TstCheckinBloc::textForms()
{
    QFETCH(CheckinState, state);
    QFETCH(QString, text);
    QCOMPARE(state.toString(), text);
}

// Per these rows, whenLoading holds when the variant changes and one side is Loading, and
// whenSuccess holds when it changes and one side is Success; a phone change within Loading and a
// move to Fail give neither.
void TstCheckinBloc::transitions_data()
{
    QTest::addColumn<CheckinState>("previous");
    QTest::addColumn<CheckinState>("current");
    QTest::addColumn<bool>("whenLoading");
    QTest::addColumn<bool>("whenSuccess");

    const CheckinState init = CheckinState::initial();
    const CheckinState loading = CheckinState::loading(init);
    const CheckinState success = CheckinState::success(init, sampleCustomer());
    QTest::newRow("init → loading") << init << loading << true << false;
    QTest::newRow("loading → success") << loading << success << true << true;
    QTest::newRow("loading → loading") << loading << loading.copyWith(QStringLiteral("1")) << false << false;
    QTest::newRow("success → init") << success << init << false << true;
    QTest::newRow("init → fail") << init << CheckinState::fail(init) << false << false;
}

void TstCheckinBloc::transitions()
{
    QFETCH(CheckinState, previous);
    QFETCH(CheckinState, current);
    QFETCH(bool, whenLoading);
    QFETCH(bool, whenSuccess);
    QCOMPARE(CheckinState::whenLoading(previous, current), whenLoading);
    QCOMPARE(CheckinState::whenSuccess(previous, current), whenSuccess);
}

// One to three digits show only an opening parenthesis, the fourth closes it and adds a space, and
// the seventh adds a hyphen; existing separators are removed before grouping, so formatted text
// comes back unchanged.
void TstCheckinBloc::displayFormat_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("one digit") << "4" << "(4";
    QTest::newRow("two digits") << "40" << "(40";
    QTest::newRow("three digits") << "408" << "(408";
    QTest::newRow("four digits") << "4085" << "(408) 5";
    QTest::newRow("six digits") << "408555" << "(408) 555";
    QTest::newRow("seven digits") << "4085551" << "(408) 555-1";
    QTest::newRow("ten digits") << "4085551234" << "(408) 555-1234";
    QTest::newRow("separators are dropped first") << "(408) 555-12" << "(408) 555-12";
}

void TstCheckinBloc::displayFormat()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(PhoneUSMaskedTextFormatter::format(typed), shown);
}

// Only text of exactly ten digits is formatted; any other text, including a sign, separators or a
// trailing line break, is returned as given.
void TstCheckinBloc::toPhoneUs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("ten digits") << "4085551234" << "(408) 555-1234";
    QTest::newRow("nine digits unchanged") << "408555123" << "408555123";
    QTest::newRow("eleven digits unchanged") << "14085551234" << "14085551234";
    QTest::newRow("with separators unchanged") << "408-555-1234" << "408-555-1234";
    QTest::newRow("country prefix unchanged") << "+14085551234" << "+14085551234";
    QTest::newRow("trailing line break unchanged") << "4085551234\n" << "4085551234\n";
    QTest::newRow("empty") << "" << "";
}

void TstCheckinBloc::toPhoneUs()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    // The leading :: reaches the free function, because inside the class the slot of the same name
    // hides it.
    QCOMPARE(::toPhoneUs(text), formatted);
}

QTEST_GUILESS_MAIN(TstCheckinBloc)
#include "tst_checkin_bloc.moc"
