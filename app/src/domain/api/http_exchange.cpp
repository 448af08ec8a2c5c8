/*
 * Runs one network request through timed connect, send and receive phases and ends it as either a
 * response or a typed failure. The constructor configures the request, starts the reply and wires
 * its signals. Progress signals move the phase and restart the one single-shot timer, and an
 * expiry records the phase before aborting. onReplyFinished or onReplyDestroyed then classifies
 * the outcome, and every path ends in finish(), whose m_finished flag turns all later signals into
 * no-ops.
 */
#include "domain/api/http_exchange.h"

#include "domain/models/json_value.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

static constexpr qsizetype kMaxBodyBytes = HttpExchange::maxBodyBytes;

// Fixed user-facing text per failure kind; Unknown falls through to the generic text.
static QString describe(HttpFailureKind kind)
{
    switch (kind) {
    case HttpFailureKind::ConnectTimeout:
        return QStringLiteral("Connecting to the server timed out.");
    case HttpFailureKind::SendTimeout:
        return QStringLiteral("Sending the request timed out.");
    case HttpFailureKind::ReceiveTimeout:
        return QStringLiteral("Receiving the answer timed out.");
    case HttpFailureKind::BadCertificate:
        return QStringLiteral("The server's certificate was refused.");
    case HttpFailureKind::BadResponse:
        return QStringLiteral("The server answered with an error.");
    case HttpFailureKind::Cancel:
        return QStringLiteral("The request was cancelled.");
    case HttpFailureKind::ConnectionError:
        return QStringLiteral("The connection to the server failed.");
    case HttpFailureKind::Unknown:
        break;
    }
    return QStringLiteral("The request failed.");
}

// Errors of the connection itself: the request did not complete, whatever status may have
// arrived before.
static bool isTransportError(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError)
        return false;
    if (error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError)
        return false;
    // Relies on the order of Qt's NetworkError enum: values below ContentAccessDenied are
    // connection, TLS and proxy errors. Content and server errors above it are left to the HTTP
    // status, except the two protocol errors named here.
    return error < QNetworkReply::ContentAccessDenied
        || error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure;
}

static HttpFailureKind classify(QNetworkReply::NetworkError error)
{
    // Qt's own TimeoutError counts as a connection error; the exchange's time-outs are reported
    // through m_timedOut before classify is reached.
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return HttpFailureKind::Cancel;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpFailureKind::BadCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return HttpFailureKind::ConnectionError;
    default:
        break;
    }
    if (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return HttpFailureKind::ConnectionError;
    return HttpFailureKind::Unknown;
}

HttpExchange::HttpExchange(QNetworkAccessManager *network, ApiRequest request,
                           HttpTimeouts timeouts, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_timeouts(timeouts)
{
    QNetworkRequest networkRequest(m_request.url);
    for (const auto &[name, value] : m_request.headers)
        networkRequest.setRawHeader(name, value);
    // The token must not follow a redirect to another server.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::SameOriginRedirectPolicy);
    // No automatic cookies and no cache, so each request carries only its own headers and each
    // answer comes from the server.
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The time-outs below replace the manager's whole-transfer time-out.
    networkRequest.setTransferTimeout(0);

    QByteArray payload;
    if (m_request.body) {
        // error_handler_t::replace substitutes invalid UTF-8 rather than letting dump throw.
        payload = QByteArray::fromStdString(
            m_request.body->dump(-1, ' ', false, Json::error_handler_t::replace));
        if (!m_request.header("Content-Type"))
            networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                     QByteArrayLiteral("application/json"));
    }

    // Every phase change restarts this timer with that phase's limit, so each limit measures the
    // time since the last progress.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpExchange::onTimeout);

    QNetworkReply *reply = nullptr;
    // A GET with a body, and any method other than GET or POST, goes through sendCustomRequest,
    // which still sends the payload.
    if (m_request.method == "GET" && !m_request.body)
        reply = network->get(networkRequest);
    else if (m_request.method == "POST")
        reply = network->post(networkRequest, payload);
    else
        reply = network->sendCustomRequest(networkRequest, m_request.method, payload);
    m_reply = reply;

    // The request goes out once the connection stands; a body may still be on its way then.
    m_bodySent = !m_request.body;
    // Without a body, the answer comes next once the request is out; with one, the Send phase
    // lasts until uploadProgress reports the last byte.
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        enterPhase(m_bodySent ? Phase::Receive : Phase::Send);
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        // Zero bytes, or progress after completion, changes nothing; each real step restarts the
        // send timer. Example: 4096 of 10000 bytes stays in Send, while 10000 of 10000 moves to
        // Receive.
        if (sent <= 0 || m_bodySent)
            return;
        m_bodySent = total > 0 && sent >= total;
        enterPhase(m_bodySent ? Phase::Receive : Phase::Send);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpExchange::onMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &HttpExchange::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpExchange::onReplyFinished);
    connect(reply, &QObject::destroyed, this, &HttpExchange::onReplyDestroyed);

    enterPhase(Phase::Connect);
}

HttpExchange::~HttpExchange()
{
    if (!m_reply)
        return;
    // Signals are cut before the abort so that no handler runs on this object while it is being
    // destroyed.
    m_reply->disconnect(this);
    if (!m_reply->isFinished())
        m_reply->abort();
    m_reply->deleteLater();
}

void HttpExchange::enterPhase(Phase phase)
{
    if (m_finished)
        return;
    m_phase = phase;
    switch (phase) {
    case Phase::Connect:
        m_timer.start(m_timeouts.connect);
        break;
    case Phase::Send:
        m_timer.start(m_timeouts.send);
        break;
    case Phase::Receive:
        m_timer.start(m_timeouts.receive);
        break;
    }
}

void HttpExchange::onMetaData()
{
    if (m_finished || !m_reply)
        return;
    // Saved now because onReplyFinished falls back to it when the finished reply has no status
    // attribute.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        m_status = status.toInt();
    enterPhase(Phase::Receive);
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A declared length over the limit refuses the body before any of it is read; onReplyFinished
    // then reports the status with null data.
    if (length.isValid() && length.toLongLong() > kMaxBodyBytes) {
        m_bodyRefused = true;
        m_reply->abort();
    }
}

void HttpExchange::onReadyRead()
{
    if (m_finished || !m_reply || m_bodyRefused)
        return;
    m_body += m_reply->readAll();
    // The running total also catches a body without a Content-Length once it passes the limit.
    if (m_body.size() > kMaxBodyBytes) {
        m_bodyRefused = true;
        m_body = QByteArray();
        m_reply->abort();
        return;
    }
    enterPhase(Phase::Receive);
}

void HttpExchange::onTimeout()
{
    if (m_finished || !m_reply)
        return;
    // The current phase names the time-out; the abort makes the reply finish, and onReplyFinished
    // checks m_timedOut first.
    switch (m_phase) {
    case Phase::Connect:
        m_timedOut = HttpFailureKind::ConnectTimeout;
        break;
    case Phase::Send:
        m_timedOut = HttpFailureKind::SendTimeout;
        break;
    case Phase::Receive:
        m_timedOut = HttpFailureKind::ReceiveTimeout;
        break;
    }
    m_reply->abort();
}

void HttpExchange::onReplyFinished()
{
    if (m_finished || !m_reply)
        return;
    m_timer.stop();
    QNetworkReply *reply = m_reply;
    // deleteLater frees the reply only after control returns to the event loop, so the reply can
    // still be read below.
    reply->deleteLater();

    // A time-out outranks the cancel error that its own abort produced, so it is reported with its
    // phase.
    if (m_timedOut) {
        finishWithFailure(*m_timedOut, std::nullopt, describe(*m_timedOut));
        return;
    }

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : m_status;

    if (!m_bodyRefused) {
        m_body += reply->readAll();
        if (m_body.size() > kMaxBodyBytes) {
            m_bodyRefused = true;
            m_body = QByteArray();
        }
    }
    if (m_bodyRefused) {
        qCWarning(lcApi) << m_request.method << m_request.path << "answer body refused: longer than"
                         << kMaxBodyBytes << "bytes";
        // When a status arrived, the oversized answer still becomes a response or a BadResponse
        // with null data; for example, status 200 gives a success without a body.
        if (status > 0)
            finishWithResponse(status);
        else
            finishWithFailure(HttpFailureKind::Unknown, std::nullopt, describe(HttpFailureKind::Unknown));
        return;
    }

    const QNetworkReply::NetworkError error = reply->error();
    // A transport error fails even after a status arrived, while other Qt errors fail only when
    // there is no status. So a 404 reaches finishWithResponse with its decoded body.
    if (isTransportError(error) || (error != QNetworkReply::NoError && status <= 0)) {
        const HttpFailureKind kind = classify(error);
        qCDebug(lcApi) << m_request.method << m_request.path << "failed:" << reply->errorString();
        finishWithFailure(kind, std::nullopt, describe(kind));
        return;
    }
    if (status <= 0) {
        finishWithFailure(HttpFailureKind::Unknown, std::nullopt, describe(HttpFailureKind::Unknown));
        return;
    }
    finishWithResponse(status);
}

void HttpExchange::onReplyDestroyed()
{
    // The reply vanished before finishing; ending as a cancel still emits finished() for whoever
    // is waiting.
    if (m_finished)
        return;
    m_timer.stop();
    finishWithFailure(HttpFailureKind::Cancel, std::nullopt, describe(HttpFailureKind::Cancel));
}

ApiResponse HttpExchange::responseFor(int status) const
{
    ApiResponse response;
    response.statusCode = status;
    response.data = m_bodyRefused ? Json() : decodeBody(m_body);
    return response;
}

void HttpExchange::finishWithResponse(int status)
{
    ApiResponse response = responseFor(status);
    m_body = QByteArray();
    // Only 2xx is a success; any other status keeps its decoded body inside a BadResponse failure,
    // e.g. a 404 with {"message":"x"} carries that object.
    if (status >= 200 && status <= 299) {
        m_response = std::move(response);
        finish();
        return;
    }
    finishWithFailure(HttpFailureKind::BadResponse, std::move(response),
                      QStringLiteral("The server answered with status %1.").arg(status));
}

void HttpExchange::finishWithFailure(HttpFailureKind kind, std::optional<ApiResponse> response,
                                     const QString &description)
{
    m_failure = std::make_shared<HttpClientException>(kind, m_request, std::move(response),
                                                      description);
    finish();
}

void HttpExchange::finish()
{
    // Set before the signal so that finished() handlers already see isFinished() as true.
    m_finished = true;
    m_timer.stop();
    Q_EMIT finished();
}

Json HttpExchange::decodeBody(const QByteArray &body)
{
    if (body.isEmpty())
        return Json();
    try {
        return JsonValue::parse(body, kMaxBodyBytes);
    } catch (const JsonDecodeError &) {
        // Not JSON, or nested too deeply to be read safely: kept as text.
        return Json(QString::fromUtf8(body).toStdString());
    }
}
