#pragma once

#include "domain/api/api_interceptor.h"
#include "domain/api/api_request.h"
#include "domain/api/http_exchange.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;

// The one client of the shop server. Requests go to the base address followed by "/app" and
// the endpoint path. Every request passes the hooks in order: AppInterceptors first, then the
// extra hooks given here, then those added later (start-up wiring adds AuthInterceptors).
//
//   const ApiResponse answer = co_await client.post("/checkin", Json{{"phone", phone}});
//
// A failed request throws the failure as the hooks left it (an AppException; its message() is
// the text to show). The time-outs are 60 seconds each; the environment variable
// KESTORY_HTTP_TIMEOUT_MS may lower them.
class ApiClient
{
public:
    explicit ApiClient(const QUrl &baseUrl,
                       std::vector<std::shared_ptr<ApiInterceptor>> interceptors = {});
    ~ApiClient();

    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;

    // The base address as requested: the server address followed by "/app".
    QString baseAddress() const { return m_baseAddress; }
    HttpTimeouts timeouts() const { return m_timeouts; }

    // "Authorization: Bearer <token>" on every request started from now on.
    void addAccessToken(const QString &token);
    void removeAccessToken();

    // Appends a hook; it sees the requests started from now on.
    void addInterceptor(std::shared_ptr<ApiInterceptor> interceptor);
    const std::vector<std::shared_ptr<ApiInterceptor>> &interceptors() const
    {
        return m_interceptors;
    }

    QCoro::Task<ApiResponse> get(const QString &path);
    // The body, when given, is sent as JSON.
    QCoro::Task<ApiResponse> post(const QString &path, std::optional<Json> body = std::nullopt);

    // 60 seconds each, or the value of KESTORY_HTTP_TIMEOUT_MS when that is a smaller
    // positive number of milliseconds.
    static HttpTimeouts timeoutsFromEnvironment();

private:
    QCoro::Task<ApiResponse> send(QByteArray method, QString path, std::optional<Json> body);

    QString m_baseAddress;
    HttpTimeouts m_timeouts;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QList<QPair<QByteArray, QByteArray>> m_baseHeaders;
    std::vector<std::shared_ptr<ApiInterceptor>> m_interceptors;
};
