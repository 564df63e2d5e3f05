/*
 * Collects the storage key and the signing key in several encodings, then searches the app's
 * output and its files for those bytes. The keys come from the keyring and the app's
 * configuration, so both are read before the configuration is reset.
 */
#include "SecretsInTheClear.h"

#include "AppRunner.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "storage/KeychainSecureStorage.h"
#include "storage/SecureHiveService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QPair>
#include <memory>

namespace tavelo::test {

namespace {

using Forms = QList<QPair<QString, QByteArray>>; // what it is, the bytes to look for

Forms storageKeyForms(const QString& keyName) {
    const std::optional<QString> stored =
        runTask(KeychainSecureStorage().read(keyName), std::chrono::seconds(30));
    if (!stored || stored->isEmpty())
        return {};
    const QByteArray text = stored->toLatin1();
    // The stored text is URL-safe Base64. Decoding it gives the raw key, from which the hex and
    // standard Base64 forms are made; the latter has "+" and "/" where the stored text has "-" and
    // "_".
    const QByteArray raw = QByteArray::fromBase64(text, QByteArray::Base64UrlEncoding |
                                                            QByteArray::KeepTrailingEquals);
    return {{QStringLiteral("storage key (as stored)"), text},
            {QStringLiteral("storage key (raw)"), raw},
            {QStringLiteral("storage key (hex)"), raw.toHex()},
            {QStringLiteral("storage key (Base64)"), raw.toBase64()}};
}

Forms signingKeyForms() {
    const QByteArray key = AppConfig::get(QStringLiteral("BACKEND_SECRET_KEY")).toUtf8();
    if (key.isEmpty())
        return {};
    return {{QStringLiteral("signing key"), key},
            {QStringLiteral("signing key (Base64)"), key.toBase64()}};
}

} // namespace

QStringList secretsInTheClear(const AppRunner& home, const QString& output) {
    AppConfig::load(home.configPath());
    SecureHiveService hive(std::make_shared<KeychainSecureStorage>());
    const Forms forms = storageKeyForms(hive.keyName()) + signingKeyForms();
    AppConfig::reset();

    QStringList found;
    // Four storage forms and two signing forms make six. Without the signing key four remain,
    // without the storage key two, so a missing key is reported instead of passing as an empty
    // result.
    if (forms.size() < 5)
        found << QStringLiteral("a key to look for could not be read");
    const QByteArray printed = output.toUtf8();
    for (const auto& [what, bytes] : forms) {
        if (printed.contains(bytes))
            found << what + QStringLiteral(" in the output");
    }
    const QDir root(home.homePath());
    for (const QString& folder : {home.dataHome(), home.cacheHome(), home.configHome()}) {
        // Hidden files are left out by default, so they are asked for explicitly.
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // Reading the file whole means that no match can be split between two blocks.
            const QByteArray contents = file.readAll();
            for (const auto& [what, bytes] : forms) {
                if (contents.contains(bytes))
                    found << what + QStringLiteral(" in ") + root.relativeFilePath(path);
            }
        }
    }
    return found;
}

} // namespace tavelo::test
