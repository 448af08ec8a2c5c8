// Uploaded files under /static/upload/<id>/<file>: served from the media folder and from
// nowhere else; and the 1 MiB limit on request bodies.
#include "shop_server_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The bytes written to files that the server must never serve: two files beside the media folder
// and a hidden file inside it. Each traversal case checks that the reply body does not contain
// them, so a leak shows up whatever status the server answered with.
const QByteArray kSecret = "SECRET-OUTSIDE-THE-MEDIA-FOLDER";
// One shop with the single login "files". The body-size tests post this username with a wrong
// password, so a body the server lets through reaches the login check and is answered 401 instead
// of 413.
const char *kSeed = R"({"shops":[{"shop_name":"Static Nails","logins":[{"username":"files","password":"files-pass-1"}]}]})";
} // namespace

// One ShopServer serves every test function. It starts in initTestCase on a temporary folder that
// holds the seed, the secret files and the media folder, and it stops in cleanupTestCase.
class DevserverStatic : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void servesAnUploadedFile();
    void nothingOutsideTheMediaFolder_data();
    void nothingOutsideTheMediaFolder();
    void bodiesAboveOneMebibyteAreRefused_data();
    void bodiesAboveOneMebibyteAreRefused();
    void chunkedBodiesAreRefused();

private:
    QTemporaryDir m_dir;
    ShopServer *m_server = nullptr;
    // The exact bytes of media/img1/logo.png, compared whole with the served body. It is the
    // 8-byte PNG signature followed by 70000 'p' bytes, 70008 bytes in all, so the reply has to
    // carry more than 64 KiB unchanged.
    QByteArray m_picture;
};

void DevserverStatic::initTestCase()
{
    // Every writeFile below and the server's folder rely on this temporary folder existing.
    QVERIFY(m_dir.isValid());
    // <tmp>/secret.txt lies beside the media folder; links inside the media folder point at it.
    const QString media = QDir(m_dir.path()).filePath("media");
    writeFile(m_dir.path(), "secret.txt", kSecret);
    // A second file beside the media folder that also holds kSecret, so serving any neighbour of
    // the media folder shows up in the body check, not only secret.txt.
    writeFile(m_dir.path(), "shop.db-copy", kSecret);
    m_picture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(70000, 'p');
    writeFile(media, "img1/logo.png", m_picture);
    // Lies inside a real id folder, yet the "hidden file" row expects it refused.
    writeFile(media, "img1/.hidden", kSecret);
    // media/outside links to the whole temporary folder, so media/outside/secret.txt resolves to
    // the secret; the "linked folder" row needs this link. The test case stops here where links
    // cannot be made.
    QVERIFY(QFile::link(m_dir.path(), QDir(media).filePath("outside")));
    // A file link with an image name inside a real id folder that resolves to secret.txt; the
    // "linked file" row needs it.
    QVERIFY(QFile::link(QDir(m_dir.path()).filePath("secret.txt"), QDir(media).filePath("img1/escape.png")));

    m_server = new ShopServer(m_dir.path());
    // writeFile's result is handed to start() as the seed, together with the media folder; when
    // the start is refused, the server's error text becomes the failure message.
    QVERIFY2(m_server->start(writeFile(m_dir.path(), "seed.json", kSeed), media), qPrintable(m_server->error()));
}

void DevserverStatic::cleanupTestCase()
{
    // The server has to stop with 0 before it is deleted.
    QCOMPARE(m_server->stop(), 0);
    delete m_server;
}

void DevserverStatic::servesAnUploadedFile()
{
    // The id and file name of the path map to media/img1/logo.png.
    const HttpReply reply = m_server->get("/static/upload/img1/logo.png");
    QCOMPARE(reply.status, 200);
    // Headers are looked up by their lower-case name.
    QCOMPARE(reply.headers.value("content-type"), QByteArray("image/png"));
    QCOMPARE(reply.body, m_picture);
}

void DevserverStatic::nothingOutsideTheMediaFolder_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("dot-dot") << QByteArray("/static/upload/../../secret.txt");
    QTest::newRow("dot-dot after an id") << QByteArray("/static/upload/img1/../../secret.txt");
    QTest::newRow("dot-dot after the file") << QByteArray("/static/upload/img1/logo.png/../../../secret.txt");
    QTest::newRow("encoded dots") << QByteArray("/static/upload/%2e%2e/secret.txt");
    QTest::newRow("encoded slash") << QByteArray("/static/upload/img1/..%2f..%2fsecret.txt");
    QTest::newRow("all encoded") << QByteArray("/static/upload/img1/%2e%2e%2f%2e%2e%2fsecret.txt");
    QTest::newRow("backslashes") << QByteArray("/static/upload/img1/..\\..\\secret.txt");
    // mid(1) drops the leading slash of the temporary folder, and the "//" puts it back. For
    // example, /tmp/abc gives /static/upload//tmp/abc/secret.txt, a path that names the folder
    // absolutely after the upload prefix.
    QTest::newRow("absolute path") << QByteArray("/static/upload//" + QFile::encodeName(m_dir.path()).mid(1) + "/secret.txt");
    QTest::newRow("linked folder") << QByteArray("/static/upload/outside/secret.txt");
    QTest::newRow("linked file") << QByteArray("/static/upload/img1/escape.png");
    QTest::newRow("hidden file") << QByteArray("/static/upload/img1/.hidden");
    // %00 decodes to a NUL byte; a name cut at that byte would open logo.png, so even the real
    // picture must not come back here.
    QTest::newRow("nul byte") << QByteArray("/static/upload/img1/logo.png%00.txt");
    QTest::newRow("folder itself") << QByteArray("/static/upload/img1/");
    QTest::newRow("missing file") << QByteArray("/static/upload/img1/missing.png");
    QTest::newRow("above upload") << QByteArray("/static/../secret.txt");
    // No shop.db is written by this test; the body check against the SQLite header guards against
    // the server handing out a database file from its folder.
    QTest::newRow("the database") << QByteArray("/static/upload/../shop.db");
}

void DevserverStatic::nothingOutsideTheMediaFolder()
{
    QFETCH(QByteArray, target);
    const HttpReply reply = m_server->get(target);
    // Either refusal counts; on failure the message shows the status that came back.
    QVERIFY2(reply.status == 404 || reply.status == 400, qPrintable(QString::number(reply.status)));
    QVERIFY(!reply.body.contains(kSecret));
    QVERIFY(!reply.body.contains("SQLite format"));
    // toBool(true) treats a missing "success" as true, so this passes only when the reply has an
    // envelope with success set to false.
    QCOMPARE(reply.envelope().value("success").toBool(true), false);
}

void DevserverStatic::bodiesAboveOneMebibyteAreRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("status");
    // Exactly 1048576 bytes is still accepted and reaches the login, which refuses the wrong
    // password with 401. One byte more is refused for its size with 413.
    QTest::newRow("exactly 1 MiB") << 1024 * 1024 << 401;
    QTest::newRow("1 MiB and one byte") << 1024 * 1024 + 1 << 413;
    QTest::newRow("8 MiB") << 8 * 1024 * 1024 << 413;
}

void DevserverStatic::bodiesAboveOneMebibyteAreRefused()
{
    QFETCH(int, size);
    QFETCH(int, status);
    // A login whose padding field brings the body to `size` bytes.
    const QByteArray head = R"({"username":"files","password":"wrong-pass","padding":")";
    const QByteArray tail = R"("})";
    // The padding is size minus the head and the 2-byte tail, so the JSON stays valid at every
    // row's size.
    const QByteArray body = head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
    QCOMPARE(body.size(), size);
    const HttpReply reply = m_server->send({"POST", "/app/login", body, {}});
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.envelope().value("success").toBool(true), false);
    // A refused body still carries a message in its reply.
    QVERIFY(!reply.message().isEmpty());
}

void DevserverStatic::chunkedBodiesAreRefused()
{
    // 3 chunks of 512 KiB: no Content-Length announces the size, and no single chunk is above
    // the limit. Bodies without a Content-Length are refused whatever their size.
    const QByteArray chunk(512 * 1024, 'x');
    QByteArray body = R"({"username":"files","password":"wrong-pass","padding":")";
    // The first chunk is the head itself: its length in hex, CRLF, the bytes, CRLF.
    body = QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n";
    for (int i = 0; i < 3; ++i)
        body += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    // A last data chunk of 2 bytes closes the JSON string and object, then the zero-size chunk
    // ends the body. The payload is the head plus 1536 KiB plus 2 bytes.
    body += "2\r\n\"}\r\n0\r\n\r\n";
    const HttpReply reply =
        m_server->send({"POST", "/app/login", body, {{"Transfer-Encoding", "chunked"}}});
    // 411 is Length Required: the refusal is for the missing Content-Length, not for the size.
    QCOMPARE(reply.status, 411);
    QCOMPARE(reply.envelope().value("success").toBool(true), false);
}

QTEST_GUILESS_MAIN(DevserverStatic)
#include "tst_devserver_static.moc"
