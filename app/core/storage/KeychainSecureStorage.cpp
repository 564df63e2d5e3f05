/*
 * Wraps each keychain access in a job that lives in the calling coroutine: read and write fill it
 * in, run starts it and waits, and only then are its error and text looked at. Whatever error
 * remains becomes a SecureStorageError built by failure, which ends with the advice from remedy.
 */
#include "storage/KeychainSecureStorage.h"

#include "storage/SecureStorageError.h"

#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace tavelo {
namespace {

// Starts the job and waits for it. The start is queued so that the wait is in place before the
// job can finish (some back-ends report an error from inside start()).
QCoro::Task<> run(QKeychain::Job& job) {
    // The job is a local of the awaiting coroutine, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QTimer::singleShot(0, &job, &QKeychain::Job::start);
    co_await qCoro(&job, &QKeychain::Job::finished);
}

// Only builds the exception; the caller throws it.
SecureStorageError failure(const QString& action, const QString& key, const QKeychain::Job& job) {
    return SecureStorageError(
        QStringLiteral("The secure credential store could not %1 the entry '%2': %3. %4")
            .arg(action, key, job.errorString(), KeychainSecureStorage::remedy()));
}

} // namespace

KeychainSecureStorage::KeychainSecureStorage(QString service)
    : service_(std::move(service)) {}

QString KeychainSecureStorage::remedy() {
    return QStringLiteral(
        "Tavelo keeps its storage key only there and never in a plain file: run it inside a "
        "desktop session with an unlocked Secret Service (for example gnome-keyring or "
        "KWallet), or headless through scripts/with-keyring");
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key) {
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    co_await run(job);
    // A missing entry is an ordinary answer and is tested first, since the check below would turn
    // it into an exception.
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw failure(QStringLiteral("read"), key, job);
    co_return job.textData();
}

QCoro::Task<> KeychainSecureStorage::write(QString key, QString value) {
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(value);
    co_await run(job);
    if (job.error() != QKeychain::NoError)
        throw failure(QStringLiteral("write"), key, job);
}

} // namespace tavelo
