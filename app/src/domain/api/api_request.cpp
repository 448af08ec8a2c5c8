/*
 * Keeps headers as an ordered list matched by name regardless of case, so hooks never add a second
 * copy of a header under another spelling.
 */
#include "domain/api/api_request.h"

Q_LOGGING_CATEGORY(lcApi, "kestory.api")

static bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void ApiRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Only the first match changes, and it keeps its original spelling.
    for (auto &entry : headers) {
        if (sameName(entry.first, name)) {
            entry.second = value;
            return;
        }
    }
    headers.append({name, value});
}

void ApiRequest::removeHeader(const QByteArray &name)
{
    headers.removeIf([&](const auto &entry) { return sameName(entry.first, name); });
}

std::optional<QByteArray> ApiRequest::header(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (sameName(entry.first, name))
            return entry.second;
    }
    return std::nullopt;
}
