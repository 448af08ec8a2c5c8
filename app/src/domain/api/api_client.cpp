/*
 * Sends each request to the shop server through a single QNetworkAccessManager. Hooks run before
 * sending and again after a failure. Construction fixes the base address, the time-outs and the
 * leading hook. Tokens and added hooks only affect requests started afterwards, because send
 * copies the headers and the hook list when it starts. Each request runs as an HttpExchange that
 * send awaits. An answer is returned; a failure passes through the hooks and is thrown as its own
 * most derived type.
 */
#include "domain/api/api_client.h"

#include "domain/api/app_interceptors.h"

#include <QNetworkAccessManager>
#include <QtGlobal>

#include <qcoro/qcorosignal.h>

#include <chrono>

static constexpr int kDefaultTimeoutMs = 60000;

ApiClient::ApiClient(const QUrl &baseUrl, std::vector<std::shared_ptr<ApiInterceptor>> interceptors)
    : m_baseAddress(baseUrl.toString() + QStringLiteral("/app"))
    , m_timeouts(timeoutsFromEnvironment())
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    // Replies are kept when they finish, and the manager's own transfer time-out is disabled (0).
    // Each exchange receives m_timeouts instead.
    m_network->setAutoDeleteReplies(false);
    m_network->setTransferTimeout(0);
    // AppInterceptors always comes first, so every later hook sees the typed failures. Null hooks
    // passed in are dropped.
    m_interceptors.push_back(std::make_shared<AppInterceptors>());
    for (auto &interceptor : interceptors) {
        if (interceptor)
            m_interceptors.push_back(std::move(interceptor));
    }
}

ApiClient::~ApiClient() = default;

HttpTimeouts ApiClient::timeoutsFromEnvironment()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("KESTORY_HTTP_TIMEOUT_MS", &ok);
    // Only a positive value below the default is taken. For example, 5000 gives 5 s each, while 0,
    // -1, 90000 or a non-number all give 60000.
    const int ms = ok && value > 0 && value < kDefaultTimeoutMs ? value : kDefaultTimeoutMs;
    const std::chrono::milliseconds timeout(ms);
    return HttpTimeouts{timeout, timeout, timeout};
}

void ApiClient::addAccessToken(const QString &token)
{
    // Removing first keeps at most one Authorization header, whatever the case of the earlier
    // name.
    removeAccessToken();
    m_baseHeaders.append({QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8()});
}

void ApiClient::removeAccessToken()
{
    m_baseHeaders.removeIf([](const auto &header) {
        return header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
    });
}

void ApiClient::addInterceptor(std::shared_ptr<ApiInterceptor> interceptor)
{
    if (interceptor)
        m_interceptors.push_back(std::move(interceptor));
}

QCoro::Task<ApiResponse> ApiClient::get(const QString &path)
{
    return send(QByteArrayLiteral("GET"), path, std::nullopt);
}

QCoro::Task<ApiResponse> ApiClient::post(const QString &path, std::optional<Json> body)
{
    return send(QByteArrayLiteral("POST"), path, std::move(body));
}

QCoro::Task<ApiResponse> ApiClient::send(QByteArray method, QString path, std::optional<Json> body)
{
    ApiRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.url = QUrl(m_baseAddress + request.path);
    request.headers = m_baseHeaders;
    request.body = std::move(body);

    // Everything below the first suspension uses copies only: the client may be gone when the
    // answer arrives.
    const auto interceptors = m_interceptors;
    for (const auto &interceptor : interceptors)
        interceptor->onRequest(request);

    qCDebug(lcApi) << request.method << request.path;
    auto exchange = std::make_unique<HttpExchange>(m_network.get(), request, m_timeouts);
    // Checked first because a finished signal emitted before the await starts would not resume it.
    if (!exchange->isFinished())
        co_await qCoro(exchange.get(), &HttpExchange::finished);

    if (const auto &response = exchange->response()) {
        qCDebug(lcApi) << request.method << request.path << response->statusCode;
        co_return *response;
    }
    // Each hook takes the shared pointer by reference and may swap in a new failure; the next hook
    // sees that one. raise() then throws the final object as its own type. For example, a 401
    // leaves as UnauthorizedException.
    std::shared_ptr<HttpClientException> failure = exchange->failure();
    for (const auto &interceptor : interceptors)
        interceptor->onError(failure);
    qCDebug(lcApi) << request.method << request.path << "failed:" << failure->message();
    failure->raise();
}
