#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>

class QTcpServer;
class QTcpSocket;

// How the server answers one request.
struct ScriptedReply
{
    enum class Mode {
        Answer,      // write the answer below (after `delay`)
        Silent,      // accept and read, never answer, keep the connection open
        Close,       // close the connection without answering
        Raw,         // write `body` as it is (no status line, no headers), then close
    };

    int status = 200;
    QByteArray body;
    // Extra headers; "Content-Type: application/json" is sent unless one is given here.
    QList<QPair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds delay{0};
    Mode mode = Mode::Answer;
    // Without a length the body runs until the connection closes.
    bool sendContentLength = true;
    // When > 0 the body is written in pieces of this size, one every `chunkInterval`.
    qsizetype chunkSize = 0;
    std::chrono::milliseconds chunkInterval{0};
    // When >= 0, only this many body bytes are written and the connection then stays open.
    qsizetype stallAfter = -1;

    static ScriptedReply json(int status, const QByteArray &body)
    {
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        return reply;
    }
    static ScriptedReply silent()
    {
        ScriptedReply reply;
        reply.mode = Mode::Silent;
        return reply;
    }
};

// One request as the server received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray path; // the request target, e.g. "/app/login"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The value of a header (names compare case-insensitively), or a null QByteArray.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests. Each request is answered with
// the next queued reply, else the reply set for its path, else the default reply (200 with
// {"success":true}). Every parsed request is recorded. Answers close the connection.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    bool start();
    void stop();
    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QUrl url() const;

    void setDefaultReply(const ScriptedReply &reply) { m_defaultReply = reply; }
    void setReply(const QByteArray &path, const ScriptedReply &reply) { m_byPath.insert(path, reply); }
    void enqueue(const ScriptedReply &reply) { m_queue.push_back(reply); }

    QList<RecordedRequest> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until `count` requests have been received or the time is up.
    bool waitForRequests(qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Connections currently open (an answered connection is closed).
    qsizetype openConnections() const;

Q_SIGNALS:
    void requestReceived();

private:
    struct Connection
    {
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        bool answered = false;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const ScriptedReply &reply);
    void writeBody(QTcpSocket *socket, QByteArray body, const ScriptedReply &reply);
    ScriptedReply replyFor(const QByteArray &path);

    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, Connection> m_connections;
    ScriptedReply m_defaultReply = ScriptedReply::json(200, "{\"success\":true}");
    QHash<QByteArray, ScriptedReply> m_byPath;
    std::deque<ScriptedReply> m_queue;
    QList<RecordedRequest> m_requests;
};
