#pragma once

#include "core/bloc.h"
#include "domain/repo/checkin_repo.h"
#include "feature/home/bloc/checkin_event.h"
#include "feature/home/bloc/checkin_state.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

// Holds the phone number being typed on the keypad, the policy tick and the progress of the
// one check-in request. Digit events run strictly one at a time; the others as they arrive.
class CheckinBloc : public Bloc<CheckinState, CheckinEvent>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the service registry")
    Q_PROPERTY(CheckinState state READ state NOTIFY stateChanged)

public:
    explicit CheckinBloc(std::shared_ptr<CheckinRepo> repo);

    Q_INVOKABLE void enterNumber(const QString &text) { add(CheckinEvent::enterNumber(text)); }
    Q_INVOKABLE void deleteNumber() { add(CheckinEvent::deletePhoneNumber()); }
    Q_INVOKABLE void clearNumber() { add(CheckinEvent::clearPhoneNumber()); }
    // The value offered by the tick box is ignored: the stored flag is flipped.
    Q_INVOKABLE void toggleAgree(bool value) { Q_UNUSED(value); add(CheckinEvent::agreePolicy()); }
    // Validates the current state: shows an error toast, or queues the check-in.
    Q_INVOKABLE void submit();

    static const QString policyNotAgreedMessage;
    static const QString invalidPhoneMessage;

protected:
    QCoro::Task<> onEvent(CheckinEvent event) override;
    bool isSequential(const CheckinEvent &event) const override
    {
        return event.kind() == CheckinEvent::EnterNumberCheckin;
    }

private:
    QCoro::Task<> submitCheckin();

    std::shared_ptr<CheckinRepo> m_repo;
};
