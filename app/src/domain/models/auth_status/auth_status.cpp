/*
 * Encodes the authentication status as a JSON object tagged by "runtimeType", decodes it back, and
 * gives it text, copy and hash forms. The "token" key appears only for the authenticated variant.
 */
#include "auth_status.h"

#include "domain/models/json_value.h"

AuthStatus AuthStatus::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "AuthStatus");
    const Json *type = JsonValue::find(object, "runtimeType");
    if (type && type->is_string()) {
        const std::string &name = type->get_ref<const std::string &>();
        if (name == "unknown")
            return unknown();
        if (name == "unauthenticated")
            return unauthenticated();
        if (name == "authenticated") {
            // An authenticated status needs a string "token"; a missing key reports "got nothing"
            // and a wrong type reports its JSON type name.
            const auto it = object.find("token");
            if (it == object.end() || !it->is_string())
                throw JsonKeyDecodeError(
                    std::string("expected string for key \"token\", got ")
                        + (it == object.end() ? "nothing" : it->type_name()),
                    "AuthStatus", "token");
            return authenticated(JsonValue::toQString(it->get_ref<const std::string &>()));
        }
    }
    // Reached for a missing, non-string or unrecognised "runtimeType", such as "guest". The error
    // shows the value's short text, or null when the key is missing.
    const std::string shown = type ? JsonValue::toStdString(JsonValue::shortText(*type)) : "null";
    throw JsonKeyDecodeError("Invalid union type \"" + shown + "\"!", "AuthStatus", "runtimeType");
}

Json AuthStatus::toJson() const
{
    Json json = Json::object();
    switch (m_kind) {
    case Kind::authenticated:
        json["token"] = JsonValue::fromText(m_token);
        json["runtimeType"] = "authenticated";
        break;
    case Kind::unauthenticated:
        json["runtimeType"] = "unauthenticated";
        break;
    case Kind::unknown:
        json["runtimeType"] = "unknown";
        break;
    }
    return json;
}

QString AuthStatus::toString() const
{
    return when([] { return QStringLiteral("AuthStatus.unknown()"); },
                [](const QString &token) {
                    return QStringLiteral("AuthStatus.authenticated(token: ") + token + QLatin1Char(')');
                },
                [] { return QStringLiteral("AuthStatus.unauthenticated()"); });
}

AuthStatus AuthStatus::copyWith(std::optional<QString> token) const
{
    // The other variants ignore the token, so unauthenticated().copyWith("x") stays
    // unauthenticated.
    if (m_kind != Kind::authenticated || !token)
        return *this;
    return authenticated(*token);
}

size_t qHash(const AuthStatus &status, size_t seed)
{
    // The non-authenticated variants are built with an empty token, so the kind alone tells them
    // apart.
    return qHashMulti(seed, static_cast<int>(status.kind()), status.token());
}
