/*
 * A value type for one request made to the check-in bloc. It can be built only through the static
 * factories, which leave the text empty for every kind except EnterNumberCheckin. Equality and
 * qHash both use the kind and the text, so two presses of the same key compare equal.
 */
#pragma once

#include <QHashFunctions>
#include <QString>

// What the home screen asks of the check-in state machine.
class CheckinEvent
{
public:
    enum Kind { EnterNumberCheckin, DeletePhoneNumber, ClearPhoneNumber, AgreePolicy, SubmitCheckin };

    static CheckinEvent enterNumber(const QString &text) { return {EnterNumberCheckin, text}; }
    static CheckinEvent deletePhoneNumber() { return {DeletePhoneNumber, {}}; }
    static CheckinEvent clearPhoneNumber() { return {ClearPhoneNumber, {}}; }
    static CheckinEvent agreePolicy() { return {AgreePolicy, {}}; }
    static CheckinEvent submitCheckin() { return {SubmitCheckin, {}}; }

    Kind kind() const { return m_kind; }
    // The pressed key of EnterNumberCheckin.
    QString text() const { return m_text; }

    bool operator==(const CheckinEvent &) const = default;
    QString toString() const;

private:
    CheckinEvent(Kind kind, const QString &text) : m_kind(kind), m_text(text) { }

    Kind m_kind;
    QString m_text;
};

inline size_t qHash(const CheckinEvent &event, size_t seed = 0)
{
    // Combines the kind, as an int, with the text, matching the defaulted operator== so that equal
    // events hash alike.
    return qHashMulti(seed, int(event.kind()), event.text());
}
