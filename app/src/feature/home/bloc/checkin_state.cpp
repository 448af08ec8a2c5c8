/*
 * Builds the text and hash forms of CheckinState. Both cover the variant, the phone and the tick,
 * and add the customer when one is held.
 */
#include "feature/home/bloc/checkin_state.h"

QString CheckinState::toString() const
{
    // Indexed by Variant, so the order must follow Init, Loading, Success, Fail.
    static const char *const names[] = {"init", "loading", "success", "fail"};
    const QString head = QStringLiteral("CheckinState.%1(phone: %2, agreePolicy: %3")
                             .arg(QLatin1String(names[m_variant]), m_phone,
                                  m_agreePolicy ? QStringLiteral("true") : QStringLiteral("false"));
    if (m_variant == Success && m_customer)
        return head + QStringLiteral(", customer: ") + m_customer->toString() + u')';
    return head + u')';
}

size_t qHash(const CheckinState &state, size_t seed)
{
    seed = qHashMulti(seed, int(state.variant()), state.phone(), state.agreePolicy());
    // The customer's hash is chained onto the seed, so states that differ only in customer hash
    // apart.
    return state.customer() ? qHash(*state.customer(), seed) : seed;
}
