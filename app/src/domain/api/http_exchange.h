#pragma once

#include "domain/api/api_exceptions.h"
#include "domain/api/api_request.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The three time-outs of a request. Connect: until the connection stands and the request
// goes out. Send: the longest pause while the body is written. Receive: the longest wait for
// the answer and then between two pieces of it. A slow answer that keeps arriving is not cut.
struct HttpTimeouts
{
    std::chrono::milliseconds connect{60000};
    std::chrono::milliseconds send{60000};
    std::chrono::milliseconds receive{60000};
};

// One request on the network, from sending to the complete answer or failure. Enforces the
// time-outs and the size limit of an answer body, and classifies how the request ended.
// Emits finished() once; after that exactly one of response() and failure() is set.
class HttpExchange : public QObject
{
    Q_OBJECT

public:
    // The largest answer body accepted (8 MiB); a longer one is dropped while it arrives and
    // read as no body.
    static constexpr qsizetype maxBodyBytes = 8 * 1024 * 1024;

    HttpExchange(QNetworkAccessManager *network, ApiRequest request, HttpTimeouts timeouts,
                 QObject *parent = nullptr);
    ~HttpExchange() override;

    bool isFinished() const { return m_finished; }
    const std::optional<ApiResponse> &response() const { return m_response; }
    std::shared_ptr<HttpClientException> failure() const { return m_failure; }

    // Decodes an answer body: JSON when it parses (nesting, at most 256 levels, is checked
    // before the parser runs), the body as a JSON text when it does not, null when it is empty.
    static Json decodeBody(const QByteArray &body);

Q_SIGNALS:
    void finished();

private:
    enum class Phase { Connect, Send, Receive };

    void enterPhase(Phase phase);
    void onReadyRead();
    void onMetaData();
    void onTimeout();
    void onReplyFinished();
    void onReplyDestroyed();
    void finishWithFailure(HttpFailureKind kind, std::optional<ApiResponse> response,
                           const QString &description);
    void finishWithResponse(int status);
    ApiResponse responseFor(int status) const;
    void finish();

    ApiRequest m_request;
    HttpTimeouts m_timeouts;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    Phase m_phase = Phase::Connect;
    bool m_bodySent = true;
    std::optional<HttpFailureKind> m_timedOut;
    bool m_bodyRefused = false;
    int m_status = 0;
    QByteArray m_body;
    bool m_finished = false;
    std::optional<ApiResponse> m_response;
    std::shared_ptr<HttpClientException> m_failure;
};
