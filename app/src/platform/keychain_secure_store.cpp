/*
 * Runs each secure-store operation as a QtKeychain job under one service name and turns the
 * outcome into a value or a SecureStoreError. makeJob() builds a job that does not delete itself.
 * run() starts the job and waits for its finished signal, with a timeout. The caller then reads
 * the error and data from the job, which is still alive, before JobDeleter schedules its deletion.
 * On a timeout, ownership passes to the job, which deletes itself when it finally finishes.
 */
#include "platform/keychain_secure_store.h"

#include "core/error_handlers.h"

#include <qt6keychain/keychain.h>

#include <qcoro/qcorosignal.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The job is deleted later, never while its own signal is being delivered.
struct JobDeleter
{
    void operator()(QKeychain::Job *job) const
    {
        if (job)
            job->deleteLater();
    }
};

template<typename JobType>
using JobPtr = std::unique_ptr<JobType, JobDeleter>;

template<typename JobType>
JobPtr<JobType> makeJob(const QString &service, const QString &key)
{
    JobPtr<JobType> job(new JobType(service));
    // With auto-delete off, the job outlives its finished signal long enough for error() and
    // textData() to be read.
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

// Starts the job and waits for its end; false when it did not end in time (the job is then
// left to delete itself whenever it ends).
template<typename JobType>
QCoro::Task<bool> run(JobPtr<JobType> &job, std::chrono::milliseconds timeout)
{
    job->start(); // the job begins on the event loop, after the wait below is in place
    // qCoro with a timeout yields an empty optional when the signal does not arrive in time.
    const auto finished = co_await qCoro(job.get(), &QKeychain::Job::finished, timeout);
    if (finished)
        co_return true;
    // Released from the JobPtr so that leaving this scope does not delete a job that may still be
    // running.
    QKeychain::Job *abandoned = job.release();
    QObject::connect(abandoned, &QKeychain::Job::finished, abandoned, &QObject::deleteLater);
    co_return false;
}

[[noreturn]] void fail(const char *operation, const QString &key, const QString &reason)
{
    throw SecureStoreError(QStringLiteral("secure store: %1 \"%2\" failed: %3")
                               .arg(QLatin1String(operation), key, reason)
                               .toStdString());
}

QString reasonOf(const QKeychain::Job &job)
{
    return QStringLiteral("error %1 (%2)").arg(int(job.error())).arg(job.errorString());
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service))
    , m_timeout(timeout)
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(const QString &key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    if (!co_await run(job, m_timeout))
        fail("read", key, QStringLiteral("no answer"));
    // A missing entry is not a failure for reads; it becomes an empty optional.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail("read", key, reasonOf(*job));
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(const QString &key, const QString &value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    if (!co_await run(job, m_timeout))
        fail("write", key, QStringLiteral("no answer"));
    if (job->error() != QKeychain::NoError)
        fail("write", key, reasonOf(*job));
}

QCoro::Task<> KeychainSecureStore::remove(const QString &key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    if (!co_await run(job, m_timeout))
        fail("delete", key, QStringLiteral("no answer"));
    // Deleting an absent entry counts as success, as SecureStore requires.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("delete", key, reasonOf(*job));
}

QString KeychainSecureStore::keychainServiceName(const QString &dataDir)
{
    const QFileInfo info(dataDir);
    // canonicalFilePath() is empty for a folder that does not exist yet; the cleaned absolute path
    // is used then, so the name is stable either way.
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    // The sixteen hex digits are the first eight bytes of the digest.
    return QStringLiteral("kestory-") + QString::fromLatin1(digest.toHex().left(16));
}
