/*
 * Gives each AuthEvent alternative a fixed text and a hash.
 */
#include "feature/auth/bloc/auth_event.h"

namespace {
// Merges the lambdas into one overload set, so std::visit picks the handler by alternative type.
// An alternative without a handler fails to compile.
template<class... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
} // namespace

QString toString(const AuthEvent &event)
{
    return std::visit(
        Overloaded{
            [](const AuthStatusChanged &e) { return QStringLiteral("AuthEvent.authStatusChanged(status: %1)").arg(e.status.toString()); },
            [](const UpdateAccountProfile &e) {
                return QStringLiteral("AuthEvent.updateAccountProfile(account: %1)").arg(e.account.toString());
            },
            [](const RefreshRequest &) { return QStringLiteral("AuthEvent.refreshRequest()"); },
            [](const LogoutRequest &) { return QStringLiteral("AuthEvent.logoutRequest()"); },
        },
        event);
}

size_t qHash(const AuthEvent &event, size_t seed)
{
    // The alternative's index is hashed first, so RefreshRequest and LogoutRequest, which carry no
    // payload, still hash differently. Payloads are hashed on top of that seed.
    seed = qHashMulti(seed, event.index());
    if (const auto *changed = std::get_if<AuthStatusChanged>(&event))
        return qHash(changed->status, seed);
    if (const auto *update = std::get_if<UpdateAccountProfile>(&event))
        return qHash(update->account, seed);
    return seed;
}
