/*
 * Opens encrypted boxes through Boxes with a key from the credential store. A box that is already
 * open is handed back without touching the store; otherwise the key is read, or generated and
 * written when there is none, and passed to Boxes::open. Errors from any step reach the caller as
 * exceptions.
 */
#include "storage/SecureHiveService.h"

#include "config/AppConfig.h"
#include "foundation/Logging.h"
#include "storage/Box.h"
#include "storage/BoxError.h"
#include "storage/Boxes.h"
#include "storage/SecureStorage.h"
#include "storage/SecureStorageError.h"

#include <QRandomGenerator>
#include <array>

namespace {
Q_LOGGING_CATEGORY(lcSecureHiveService, "tavelo.storage.SecureHiveService")
} // namespace

namespace tavelo {
namespace {
constexpr qsizetype kKeyBytes = 32;
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::KeepTrailingEquals;
} // namespace

SecureHiveService::SecureHiveService(std::shared_ptr<SecureStorage> storage)
    : storage_(std::move(storage)) {}

QString SecureHiveService::keyName() {
    if (!keyName_)
        keyName_ = AppConfig::getOr(QStringLiteral("HIVE_KEY"), kDefaultKeyName);
    return *keyName_;
}

QCoro::Task<Box*> SecureHiveService::openEncryptedBox(QString name) {
    if (Boxes::isOpen(name)) {
        Box& open = Boxes::box(name);
        if (!open.isEncrypted())
            throw BoxError(name,
                           QStringLiteral("Box '%1' is already open without encryption").arg(name));
        // The pointer refers to a box owned by the registry and becomes invalid with
        // Boxes::closeAll.
        co_return &open;
    }
    const QByteArray key = co_await getOrCreateEncryptionKey();
    // Boxes::open returns the box if a concurrent call opened it meanwhile.
    co_return &Boxes::open(name, key);
}

QCoro::Task<QByteArray> SecureHiveService::getOrCreateEncryptionKey() {
    co_return co_await getOrCreateSecureStorageKey();
}

QCoro::Task<QByteArray> SecureHiveService::getOrCreateSecureStorageKey() {
    const QString entry = keyName();
    const std::optional<QString> stored = co_await storage_->read(entry);
    // A blank entry counts as none and is replaced below.
    if (stored && !stored->trimmed().isEmpty()) {
        const auto decoded = QByteArray::fromBase64Encoding(
            stored->trimmed().toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
        // An undecodable or wrongly sized key is reported, not replaced: a new key could not open
        // the boxes encrypted with the old one.
        if (!decoded || decoded.decoded.size() != kKeyBytes)
            throw SecureStorageError(
                QStringLiteral("The storage key in the secure credential store (entry '%1') is "
                               "not valid: expected %2 bytes in URL-safe Base64. The encrypted "
                               "boxes cannot be opened without their key.")
                    .arg(entry)
                    .arg(kKeyBytes));
        co_return decoded.decoded;
    }
    // 32 bytes make 8 words of 4 bytes, the unit the generator fills.
    std::array<quint32, kKeyBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray key(reinterpret_cast<const char*>(words.data()), kKeyBytes);
    words.fill(0);
    // The key is stored before it is returned, so a failed write throws before this key can
    // encrypt a box.
    co_await storage_->write(entry, QString::fromLatin1(key.toBase64(kBase64)));
    qCInfo(lcSecureHiveService).noquote()
        << "Created the storage key in the secure credential store";
    co_return key;
}

} // namespace tavelo
