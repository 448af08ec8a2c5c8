/*
 * Writes each event as constructor-like text for logs; only EnterNumberCheckin includes its key
 * text.
 */
#include "feature/home/bloc/checkin_event.h"

QString CheckinEvent::toString() const
{
    switch (m_kind) {
    case EnterNumberCheckin:
        return QStringLiteral("CheckinEvent.enterNumberCheckin(text: %1)").arg(m_text);
    case DeletePhoneNumber:
        return QStringLiteral("CheckinEvent.deletePhoneNumber()");
    case ClearPhoneNumber:
        return QStringLiteral("CheckinEvent.clearPhoneNumber()");
    case AgreePolicy:
        return QStringLiteral("CheckinEvent.agreePolicy()");
    case SubmitCheckin:
        return QStringLiteral("CheckinEvent.submitCheckin()");
    }
    // Reached only for a Kind value outside the enum.
    return {};
}
