/*
 * Accepts local TCP connections and buffers each one's bytes until a whole request, headers plus a
 * body of Content-Length bytes, has arrived, then records it and answers once with a reply taken
 * from the queue, the per-path table or the default. Answers can be delayed, cut short, sent in
 * timed chunks, replaced by raw bytes or withheld. Delayed steps hold the socket through a
 * QPointer, so a socket deleted in the meantime is skipped. Per-connection state lives in
 * m_connections, keyed by socket, and is dropped when the peer disconnects or stop() runs.
 */
#include "scripted_http_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // Linear scan: the first header of that name wins, and a missing one gives a null QByteArray.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    stop();
}

bool ScriptedHttpServer::start()
{
    // Port 0 lets the system pick a free port, which port() then reads back.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

void ScriptedHttpServer::stop()
{
    m_server->close();
    // Works on a copy, and detaches each socket from this object before aborting it, so the
    // disconnected handler cannot remove entries or schedule the socket's deletion a second time
    // while the loop runs.
    const auto connections = m_connections;
    m_connections.clear();
    for (const auto &connection : connections) {
        if (connection.socket) {
            connection.socket->disconnect(this);
            connection.socket->abort();
            connection.socket->deleteLater();
        }
    }
}

bool ScriptedHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 ScriptedHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl ScriptedHttpServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

bool ScriptedHttpServer::waitForRequests(qsizetype count, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    // Events run in slices of up to 20 ms so the server's own slots keep working while the test
    // waits. The count covers every request recorded since the last clearRequests().
    while (m_requests.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_requests.size() >= count;
}

qsizetype ScriptedHttpServer::openConnections() const
{
    qsizetype open = 0;
    for (const auto &connection : m_connections) {
        // Sockets already deleted (a null QPointer) or no longer connected are not counted.
        if (connection.socket && connection.socket->state() == QAbstractSocket::ConnectedState)
            ++open;
    }
    return open;
}

void ScriptedHttpServer::onNewConnection()
{
    // One newConnection signal can stand for several pending connections, so all of them are
    // taken.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, Connection{socket, {}, false});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

ScriptedReply ScriptedHttpServer::replyFor(const QByteArray &path)
{
    // A queued reply is used first, whatever the path, and each one is used only once.
    if (!m_queue.empty()) {
        ScriptedReply reply = m_queue.front();
        m_queue.pop_front();
        return reply;
    }
    // The query is dropped before the table lookup: "/app/login?x=1" looks up "/app/login".
    const QByteArray plainPath = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
    return m_byPath.value(plainPath, m_defaultReply);
}

void ScriptedHttpServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    Connection &connection = it.value();
    // Bytes that arrive after the answer are still read and then ignored, because each connection
    // serves a single request.
    connection.buffer += socket->readAll();
    if (connection.answered)
        return;

    const qsizetype headerEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    // Splits on LF only; the CR left at each line's end is removed by the trimmed() calls below.
    const QList<QByteArray> lines = connection.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // A request line without a target cannot be recorded, so the connection is dropped with no
    // answer.
    if (requestLine.size() < 2) {
        socket->abort();
        return;
    }

    RecordedRequest request;
    request.method = requestLine.at(0);
    request.path = requestLine.at(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or with one in first place, carry no header name and are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    const qsizetype bodyStart = headerEnd + 4;
    // Example: with the blank line found at 100, the body starts at 104; with a Content-Length of
    // 10 the method returns until 114 bytes are buffered, and the next readyRead parses the
    // headers again from the start.
    if (connection.buffer.size() - bodyStart < contentLength)
        return;
    request.body = connection.buffer.mid(bodyStart, contentLength);
    // Set before answering, so further bytes on this socket can never yield a second request.
    connection.answered = true;

    const ScriptedReply reply = replyFor(request.path);
    m_requests.append(request);
    // The request is already in requests() when the signal fires, and no answer has been written
    // yet.
    Q_EMIT requestReceived();

    QPointer<QTcpSocket> guard(socket);
    auto run = [this, guard, reply] {
        if (guard)
            answer(guard, reply);
    };
    if (reply.delay.count() > 0)
        QTimer::singleShot(reply.delay, this, run);
    else
        run();
}

static QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Any code not listed gets this generic phrase after its number.
    default: return "Status";
    }
}

void ScriptedHttpServer::answer(QTcpSocket *socket, const ScriptedReply &reply)
{
    switch (reply.mode) {
    case ScriptedReply::Mode::Silent:
        return;
    case ScriptedReply::Mode::Close:
        socket->disconnectFromHost();
        return;
    case ScriptedReply::Mode::Raw:
        socket->write(reply.body);
        socket->disconnectFromHost();
        return;
    case ScriptedReply::Mode::Answer:
        break;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
        + reasonPhrase(reply.status) + "\r\n";
    bool hasContentType = false;
    for (const auto &[name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            hasContentType = true;
    }
    // JSON is the default type unless the reply names its own.
    if (!hasContentType)
        head += "Content-Type: application/json\r\n";
    if (reply.sendContentLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    // Every answer ends the connection, which is also what marks the end of a body sent without
    // Content-Length.
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // With stallAfter set, only that prefix is written, while the Content-Length written above
    // still counts the full body.
    writeBody(socket, reply.stallAfter >= 0 ? reply.body.left(reply.stallAfter) : reply.body, reply);
}

void ScriptedHttpServer::writeBody(QTcpSocket *socket, QByteArray body, const ScriptedReply &reply)
{
    // The remainder goes out whole when chunking is off or it fits in one piece.
    const bool last = reply.chunkSize <= 0 || body.size() <= reply.chunkSize;
    if (last) {
        socket->write(body);
        // A stalled reply leaves the connection open after its last piece.
        if (reply.stallAfter < 0)
            socket->disconnectFromHost();
        return;
    }
    socket->write(body.left(reply.chunkSize));
    body.remove(0, reply.chunkSize);
    QPointer<QTcpSocket> guard(socket);
    // Each timer carries the remaining bytes by value: a 10-byte body with chunkSize 4 goes out as
    // 4, 4 and 2 bytes, one chunkInterval apart.
    QTimer::singleShot(reply.chunkInterval, this, [this, guard, body, reply] {
        if (guard)
            writeBody(guard, body, reply);
    });
}
