// Starts shop-server as a child process on 127.0.0.1 (a free port, a fresh database in a
// temporary folder) and speaks plain HTTP/1.1 to it over a socket, so that requests reach the
// server exactly as written (no client-side path clean-up, no proxy).
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

struct HttpReply {
    int status = 0;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QJsonObject envelope() const { return QJsonDocument::fromJson(body).object(); }
    QJsonObject data() const { return envelope().value("data").toObject(); }
    QString message() const { return envelope().value("message").toString(); }
    QJsonArray fieldErrors() const { return envelope().value("message").toArray(); }
    // The "param" of every field error, in order.
    QStringList errorParams() const;
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

struct RawRequest {
    QByteArray method;
    QByteArray target;
    QByteArray body;
    Headers headers;
};

class ShopServer {
public:
    // The database lives in `dataDir` (kept across restarts of this object's server).
    explicit ShopServer(const QString &dataDir);
    ~ShopServer();

    // Starts the server; the seed is passed on the command line every time (the server applies
    // it only to a new database). Returns false (and records why) when it does not come up.
    // `port` 0 lets the server pick a free port; a client that keeps its server address across
    // restarts passes the same port every time.
    bool start(const QString &seedPath, const QString &mediaDir = QString(), quint16 port = 0);
    // Sends SIGTERM and waits; returns the exit code (-1 when it crashed or hung).
    int stop();
    QString error() const { return m_error; }
    QByteArray serverLog() const { return m_log; }

    quint16 port() const { return m_port; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    HttpReply send(const RawRequest &request) const;
    // Sends all requests at once over separate connections and collects the replies in order.
    QList<HttpReply> sendAll(const QList<RawRequest> &requests) const;

    HttpReply get(const QByteArray &target, const QString &token = QString()) const;
    HttpReply post(const QByteArray &target, const QJsonObject &body, const QString &token = QString(),
                   const QByteArray &timeZone = QByteArray()) const;
    // The token of a successful login, or an empty text.
    QString login(const QString &username, const QString &password) const;

    static RawRequest postRequest(const QByteArray &target, const QJsonObject &body, const QString &token,
                                  const QByteArray &timeZone = QByteArray());

private:
    QString m_dataDir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
    QByteArray m_log;
};

// Writes `content` to `dir`/`name` and returns the path.
QString writeFile(const QString &dir, const QString &name, const QByteArray &content);

// Milliseconds since the epoch, as ISO 8601 UTC text.
QString isoUtc(qint64 ms);
