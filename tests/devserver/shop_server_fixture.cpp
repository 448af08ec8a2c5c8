/*
 * Runs the shop server program as a child process and talks raw HTTP/1.1 to it over loopback TCP
 * sockets. start builds the command line, launches the process and waits for the "listening on"
 * line on standard output to learn the port. Every request method connects to that port, so start
 * must succeed before any request is sent. Requests are serialised by hand with "Connection:
 * close", and each reply is read until the server closes the socket, then split into status,
 * lower-cased headers and body. stop asks the server to exit with SIGTERM and reports its exit
 * code; the destructor kills a process that is still running.
 */
#include "shop_server_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

#include <memory>
#include <signal.h>

// Reads fieldErrors(), which is the envelope's "message" only when that is an array, so a
// plain-text message gives an empty list; an error object without "param" adds an empty string,
// which keeps positions aligned with the errors.
QStringList HttpReply::errorParams() const
{
    QStringList params;
    for (const QJsonValue &error : fieldErrors())
        params << error.toObject().value("param").toString();
    return params;
}

ShopServer::ShopServer(const QString &dataDir)
    : m_dataDir(dataDir)
{
}

ShopServer::~ShopServer()
{
    // Kills a server that a test left running (for example after an early QVERIFY return), waiting
    // at most 5 s so teardown cannot hang.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ShopServer::start(const QString &seedPath, const QString &mediaDir, quint16 port)
{
    // Binds to loopback only; the database is shop.db in the data folder, so a later start on the
    // same object reopens the same database.
    QStringList args{"--bind", "127.0.0.1", "--port", QString::number(port), "--db",
                     QDir(m_dataDir).filePath("shop.db")};
    if (!seedPath.isEmpty())
        args << "--seed" << seedPath;
    if (!mediaDir.isEmpty())
        args << "--media" << mediaDir;
    // Cleared so that a failed start reports only this run's log and port() never returns the
    // previous run's port.
    m_log.clear();
    m_port = 0;
    // Standard error stays on its own channel, so only standard output lines are matched against
    // the ready pattern below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(SHOP_SERVER_PATH), args);
    if (!m_process.waitForStarted(10000)) {
        m_error = "shop-server did not start: " + m_process.errorString();
        return false;
    }
    static const QRegularExpression ready(R"(^listening on http://127\.0\.0\.1:(\d+)\s*$)");
    QElapsedTimer timer;
    timer.start();
    // Polls for up to 30 s in 200 ms waits; canReadLine holds back a partial line until its
    // newline arrives.
    while (timer.elapsed() < 30000) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine());
            const auto match = ready.match(line);
            if (match.hasMatch()) {
                m_port = match.captured(1).toUShort();
                // toUShort gives 0 for text it cannot convert or above 65535, which makes start
                // return false.
                return m_port != 0;
            }
        }
        // An exited process cannot print the line any more, so the wait ends early instead of
        // running out the 30 s.
        if (m_process.state() == QProcess::NotRunning)
            break;
        m_process.waitForReadyRead(200);
    }
    // The server's standard error is gathered into the log and the error text so a failed start
    // shows why.
    m_log += m_process.readAllStandardError();
    m_error = "shop-server did not report its port; its log:\n" + QString::fromUtf8(m_log);
    return false;
}

int ShopServer::stop()
{
    // Already exited: reports the earlier exit code, or -1 when it crashed.
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
        return -1;
    }
    m_log += m_process.readAllStandardError();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

namespace {

// Writes Host and "Connection: close" before the caller's headers; readToEnd depends on the server
// closing after one reply. Every non-GET request gets a Content-Length unless the caller set
// Transfer-Encoding, in which case the body goes out exactly as given; a POST with a 13-byte body
// gets "Content-Length: 13", an empty POST gets "Content-Length: 0".
QByteArray serialise(const RawRequest &request, quint16 port)
{
    QByteArray out = request.method + ' ' + request.target + " HTTP/1.1\r\n";
    out += "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto &[name, value] : request.headers)
        out += name + ": " + value + "\r\n";
    bool chunked = false;
    for (const auto &[name, value] : request.headers)
        chunked = chunked || name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0;
    if (request.method != "GET" && !chunked)
        out += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    out += "\r\n";
    out += request.body;
    return out;
}

HttpReply parse(const QByteArray &raw)
{
    HttpReply reply;
    const int headerEnd = raw.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return reply;
    const QList<QByteArray> lines = raw.left(headerEnd).split('\n');
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    reply.status = statusLine.value(1).toInt();
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            reply.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    reply.body = raw.mid(headerEnd + 4);
    return reply;
}

// Reads until the server closes the connection (every request says "Connection: close").
QByteArray readToEnd(QTcpSocket &socket)
{
    QByteArray raw;
    QElapsedTimer timer;
    timer.start();
    // Reads for at most 60 s; data is taken before the state check and once more after the loop,
    // so bytes that arrive together with the close are kept.
    while (timer.elapsed() < 60000) {
        raw += socket.readAll();
        if (socket.state() != QAbstractSocket::ConnectedState)
            break;
        socket.waitForReadyRead(1000);
    }
    raw += socket.readAll();
    return raw;
}

} // namespace

HttpReply ShopServer::send(const RawRequest &request) const
{
    return sendAll({request}).value(0);
}

// Opens every connection first, then writes every request, then reads the replies, so the server
// has all requests in hand at once. A connection that fails is not reported; its reply parses to
// status 0. Replies come back in request order.
QList<HttpReply> ShopServer::sendAll(const QList<RawRequest> &requests) const
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < requests.size(); ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, m_port);
        socket->waitForConnected(5000);
        sockets.push_back(std::move(socket));
    }
    for (int i = 0; i < requests.size(); ++i)
        sockets[i]->write(serialise(requests[i], m_port));
    for (auto &socket : sockets) {
        // With no event loop running, each socket is flushed by waiting until its buffer is empty
        // or the connection drops.
        while (socket->bytesToWrite() > 0 && socket->state() == QAbstractSocket::ConnectedState)
            socket->waitForBytesWritten(1000);
    }
    QList<HttpReply> replies;
    for (auto &socket : sockets)
        replies << parse(readToEnd(*socket));
    return replies;
}

// Static so tests can build batches for sendAll. A null timeZone omits the "time-zone" header,
// while an empty non-null one sends it with no value.
RawRequest ShopServer::postRequest(const QByteArray &target, const QJsonObject &body, const QString &token,
                                   const QByteArray &timeZone)
{
    RawRequest request{"POST", target, QJsonDocument(body).toJson(QJsonDocument::Compact), {}};
    request.headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/json"));
    if (!token.isEmpty())
        request.headers << qMakePair(QByteArray("Authorization"), "Bearer " + token.toUtf8());
    if (!timeZone.isNull())
        request.headers << qMakePair(QByteArray("time-zone"), timeZone);
    return request;
}

HttpReply ShopServer::get(const QByteArray &target, const QString &token) const
{
    RawRequest request{"GET", target, {}, {}};
    if (!token.isEmpty())
        request.headers << qMakePair(QByteArray("Authorization"), "Bearer " + token.toUtf8());
    return send(request);
}

HttpReply ShopServer::post(const QByteArray &target, const QJsonObject &body, const QString &token,
                           const QByteArray &timeZone) const
{
    return send(postRequest(target, body, token, timeZone));
}

QString ShopServer::login(const QString &username, const QString &password) const
{
    // Any status other than 200 yields an empty token.
    const HttpReply reply = post("/app/login", {{"username", username}, {"password", password}});
    return reply.status == 200 ? reply.data().value("token").toString() : QString();
}

QString writeFile(const QString &dir, const QString &name, const QByteArray &content)
{
    const QString path = QDir(dir).filePath(name);
    // Creates missing parent folders, so name may contain subfolders; if the file cannot be opened
    // the path is still returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QString isoUtc(qint64 ms)
{
    // For example, 0 gives "1970-01-01T00:00:00.000Z".
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}
