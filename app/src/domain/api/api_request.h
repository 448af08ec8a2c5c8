#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

// Diagnostics of the server client: methods, paths, statuses and failure kinds only.
Q_DECLARE_LOGGING_CATEGORY(lcApi)

// One request to the shop server as the hooks see it: the endpoint path ("/login"), the full
// address, the headers to send and the optional JSON body. The headers and the body may hold
// secrets (the token, a password): never write them to a log.
struct ApiRequest
{
    QByteArray method;
    QString path;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<Json> body;

    // Sets a header, replacing one of the same name (names compare case-insensitively).
    void setHeader(const QByteArray &name, const QByteArray &value);
    void removeHeader(const QByteArray &name);
    std::optional<QByteArray> header(const QByteArray &name) const;
};

// The server's answer: the HTTP status and the body decoded from JSON. A body that is not
// JSON is kept as a JSON text; an empty body, and a body refused as too large or too deeply
// nested, is null.
struct ApiResponse
{
    int statusCode = 0;
    Json data;
};
