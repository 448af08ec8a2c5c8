#pragma once

#include "domain/models/customer/customer.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

#include <optional>

// What the home screen draws: the digits typed so far, the policy tick and the progress of
// the check-in request.
class CheckinState
{
    Q_GADGET
    Q_PROPERTY(Variant variant READ variant)
    Q_PROPERTY(QString phone READ phone)
    Q_PROPERTY(bool agreePolicy READ agreePolicy)
    Q_PROPERTY(bool isLoading READ isLoading)

public:
    enum Variant { Init, Loading, Success, Fail };
    Q_ENUM(Variant)

    CheckinState() = default;

    // Editing with nothing typed and the policy box ticked.
    static CheckinState initial() { return {}; }
    static CheckinState loading(const CheckinState &from) { return {Loading, from.m_phone, from.m_agreePolicy, {}}; }
    static CheckinState success(const CheckinState &from, const Customer &customer)
    {
        return {Success, from.m_phone, from.m_agreePolicy, customer};
    }
    static CheckinState fail(const CheckinState &from) { return {Fail, from.m_phone, from.m_agreePolicy, {}}; }

    // The same variant (and customer) with other values.
    CheckinState copyWith(std::optional<QString> phone = {}, std::optional<bool> agreePolicy = {}) const
    {
        return {m_variant, phone.value_or(m_phone), agreePolicy.value_or(m_agreePolicy), m_customer};
    }

    // Whether exactly one of the two states is loading (or success).
    static bool whenLoading(const CheckinState &previous, const CheckinState &current)
    {
        return previous.isLoading() != current.isLoading();
    }
    static bool whenSuccess(const CheckinState &previous, const CheckinState &current)
    {
        return (previous.m_variant == Success) != (current.m_variant == Success);
    }

    Variant variant() const { return m_variant; }
    QString phone() const { return m_phone; }
    bool agreePolicy() const { return m_agreePolicy; }
    bool isLoading() const { return m_variant == Loading; }
    // The customer of a success state.
    const std::optional<Customer> &customer() const { return m_customer; }

    bool operator==(const CheckinState &) const = default;
    QString toString() const;

private:
    CheckinState(Variant variant, const QString &phone, bool agreePolicy, std::optional<Customer> customer)
        : m_variant(variant), m_phone(phone), m_agreePolicy(agreePolicy), m_customer(std::move(customer))
    {
    }

    Variant m_variant = Init;
    QString m_phone;
    bool m_agreePolicy = true;
    std::optional<Customer> m_customer;
};

size_t qHash(const CheckinState &state, size_t seed = 0);

Q_DECLARE_METATYPE(CheckinState)
