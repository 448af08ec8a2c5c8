/*
 * Turns keypad and tick-box input into new CheckinState values and runs the check-in request.
 * submit() checks the tick and a ten-digit number before it queues SubmitCheckin. onEvent() then
 * either edits the state or awaits the repository, publishing a loading state and then success or
 * fail.
 */
#include "feature/home/bloc/checkin_bloc.h"

#include "toast/toast.h"

namespace {
constexpr int phoneLength = 10;
}

const QString CheckinBloc::policyNotAgreedMessage =
    QStringLiteral("Please check box agree to the\nPrivacy Policy and Store policy!");
const QString CheckinBloc::invalidPhoneMessage = QStringLiteral("Please checking phone number!");

CheckinBloc::CheckinBloc(std::shared_ptr<CheckinRepo> repo)
    : Bloc(CheckinState::initial()), m_repo(std::move(repo))
{
}

void CheckinBloc::submit()
{
    if (!state().agreePolicy())
        Toast::error(policyNotAgreedMessage);
    else if (state().phone().size() == phoneLength)
        add(CheckinEvent::submitCheckin());
    else
        Toast::error(invalidPhoneMessage);
}

QCoro::Task<> CheckinBloc::onEvent(CheckinEvent event)
{
    // Read once before the switch, so each edit works on the number as it stood when the event
    // began.
    const QString phone = state().phone();
    switch (event.kind()) {
    case CheckinEvent::EnterNumberCheckin:
        // The eleventh digit is dropped.
        if (phone.size() < phoneLength)
            emitState(state().copyWith(phone + event.text()));
        break;
    case CheckinEvent::DeletePhoneNumber:
        // Removes the last character: "0123" becomes "012", and "5" becomes empty.
        emitState(state().copyWith(phone.size() <= 1 ? QString() : phone.chopped(1)));
        break;
    case CheckinEvent::ClearPhoneNumber:
        // Clearing also re-ticks the policy box and returns to Init with no customer.
        emitState(CheckinState::initial());
        break;
    case CheckinEvent::AgreePolicy:
        // Edits through copyWith keep the variant, so after a failure the state stays Fail while
        // the number changes.
        emitState(state().copyWith({}, !state().agreePolicy()));
        break;
    case CheckinEvent::SubmitCheckin:
        co_await submitCheckin();
        break;
    }
}

QCoro::Task<> CheckinBloc::submitCheckin()
{
    // The loading state keeps the phone and the tick, so the request below sends the number that
    // was validated.
    emitState(CheckinState::loading(state()));
    std::optional<Customer> customer;
    try {
        customer = co_await m_repo->checkin(state().phone());
    } catch (...) {
        // Any failure of the call: the button returns to its label, number and tick kept.
    }
    // The answer is published on the state current when it arrives.
    emitState(customer ? CheckinState::success(state(), *customer) : CheckinState::fail(state()));
}
