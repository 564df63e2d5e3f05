/*
 * Creates and checks the certificate files that the listeners load, and the secret beside them.
 * ensure() drives it all and must succeed before fingerprint() and secret() can be relied on: it
 * settles the CA first, then tests each leaf against that CA and reissues the ones that fail, then
 * loads or makes the secret. What passes its tests is left untouched on disk. Helpers that create
 * or write something report failure as null or false with a text in `error`, and ensure() stops at
 * the first failure, keeping the files already written.
 */
#include "DemoPki.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <ctime>
#include <memory>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace demo {
namespace {

// Makes a stateless deleter type out of an OpenSSL free function, so the pointers below release
// their objects on every early return.
template <auto fn> struct Free {
    template <typename T> void operator()(T* p) const { fn(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Free<X509_free>>;
using BioPtr = std::unique_ptr<BIO, Free<BIO_free_all>>;
using NamePtr = std::unique_ptr<X509_NAME, Free<X509_NAME_free>>;
using BigNumPtr = std::unique_ptr<BIGNUM, Free<BN_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Free<X509_EXTENSION_free>>;

constexpr int kCaDays = 3650;
// With kRenewDays at 30, a leaf is replaced by the first ensure() that runs after about day 367
// (397 - 30).
constexpr int kLeafDays = 397;
// A certificate that runs out within this many days is made again.
constexpr int kRenewDays = 30;

// Takes the oldest entry of this thread's OpenSSL error queue and empties the rest, so that a
// later failure is not described by a leftover of this one.
QString opensslError(const char* what) {
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(text));
}

// A missing, unreadable or empty file gives the same empty array; callers take it as nothing
// stored.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The BIO reads directly from `bytes` without copying, so the array has to outlive it. Both
// callers declare the array before the BIO, which makes it die last.
BioPtr memoryBio(const QByteArray& bytes) {
    return BioPtr(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

CertPtr readCert(const QString& path) {
    const QByteArray pem = readFile(path);
    if (pem.isEmpty())
        return nullptr;
    const BioPtr bio = memoryBio(pem);
    CertPtr cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    // A file that does not parse leaves entries in the error queue. Clearing them lets null simply
    // mean "make it again", without disturbing later error texts.
    ERR_clear_error();
    return cert;
}

KeyPtr readKey(const QString& path) {
    const QByteArray pem = readFile(path);
    if (pem.isEmpty())
        return nullptr;
    const BioPtr bio = memoryBio(pem);
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    ERR_clear_error();
    return key;
}

QByteArray bioBytes(BIO* bio) {
    char* data = nullptr;
    // This yields a pointer into the BIO's own buffer; the QByteArray below copies the bytes, so
    // the result stays valid once the BIO is freed.
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

// QSaveFile writes to a temporary file and renames it on commit(), so a failed write leaves the
// previous file whole. `secret` is set for private keys and the signing secret, and limits the
// file to its owner.
bool writeFile(const QString& path, const QByteArray& bytes, bool secret, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (secret)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool writeCert(const QString& path, X509* cert, QString* error) {
    const BioPtr bio(BIO_new(BIO_s_mem()));
    if (!PEM_write_bio_X509(bio.get(), cert)) {
        *error = opensslError("PEM_write_bio_X509");
        return false;
    }
    return writeFile(path, bioBytes(bio.get()), false, error);
}

bool writeKey(const QString& path, EVP_PKEY* key, QString* error) {
    const BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher and no passphrase are given, so the PEM can be loaded by the server without a
    // prompt.
    if (!PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr)) {
        *error = opensslError("PEM_write_bio_PrivateKey");
        return false;
    }
    return writeFile(path, bioBytes(bio.get()), true, error);
}

// Valid now and for at least kRenewDays more.
bool inDate(const X509* cert) {
    // A null time means "now" to X509_cmp_time. It returns 0 for a time it cannot read, which
    // fails both strict comparisons, so such a certificate counts as out of date. One with 29 days
    // left fails, one with 31 passes.
    const time_t renewAt = std::time(nullptr) + time_t(kRenewDays) * 86400;
    time_t limit = renewAt;
    return X509_cmp_time(X509_get0_notBefore(cert), nullptr) < 0 &&
           X509_cmp_time(X509_get0_notAfter(cert), &limit) > 0;
}

KeyPtr newKey(QString* error) {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key)
        *error = opensslError("EVP_EC_gen");
    return key;
}

// Issues a certificate for `key`; `issuer`/`issuerKey` null means self-signed.
CertPtr issue(const QString& commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, int days,
              const std::vector<std::pair<int, const char*>>& extensions, QString* error) {
    CertPtr cert(X509_new());
    const BigNumPtr serial(BN_new());
    const NamePtr name(X509_NAME_new());
    // The version field counts from zero, so 2 means X.509 v3, which extensions need. The random
    // serial stays below 2^127 and is therefore positive in 16 bytes; randomness keeps reissued
    // certificates of one CA from sharing a serial.
    if (!cert || !serial || !name || !X509_set_version(cert.get(), 2) ||
        !BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())) ||
        // Back-dated an hour so a client whose clock is slightly behind still accepts it.
        !X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) ||
        !X509_gmtime_adj(X509_getm_notAfter(cert.get()), long(days) * 86400) ||
        !X509_set_pubkey(cert.get(), key)) {
        *error = opensslError("X509 setup");
        return nullptr;
    }
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name.get(), "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Tavelo Demo"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name.get(), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    X509_set_subject_name(cert.get(), name.get());
    // Clients find the issuer by name, so this must equal the CA's subject; a self-signed
    // certificate names itself. Both setters copy, and `name` is still freed here.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name.get());

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The key identifier extensions are computed from the certificates in this context. For the CA
    // both are the same certificate, so its subject key identifier must come before the authority
    // key identifier in the list, which reads it back.
    X509V3_set_ctx(&ctx, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        const ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
        if (!ext || !X509_add_ext(cert.get(), ext.get(), -1)) {
            *error = opensslError("X509 extension");
            return nullptr;
        }
    }
    // Signing comes last because the signature covers every field and extension set above; a later
    // change would invalidate it.
    if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256())) {
        *error = opensslError("X509_sign");
        return nullptr;
    }
    return cert;
}

// Each byte becomes two digits, zero-padded: 10 gives "0A". The 32 bytes of SHA-256 make 95
// characters with the colons. A failed digest gives an empty string.
QString fingerprintOf(X509* cert) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!X509_digest(cert, EVP_sha256(), digest, &length))
        return {};
    QStringList pairs;
    for (unsigned int i = 0; i < length; ++i)
        pairs << QStringLiteral("%1").arg(digest[i], 2, 16, QLatin1Char('0')).toUpper();
    return pairs.join(QLatin1Char(':'));
}

// Accepts lower case only, the form toHex() writes.
bool isHex(const QByteArray& text, qsizetype length) {
    if (text.size() != length)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

DemoPki::DemoPki(QString dir)
    : dir_(std::move(dir)) {}

QString DemoPki::caPath() const {
    return dir_ + QStringLiteral("/ca.pem");
}
QString DemoPki::certPath(const QString& key) const {
    return dir_ + QLatin1Char('/') + key + ".pem";
}
QString DemoPki::keyPath(const QString& key) const {
    return dir_ + QLatin1Char('/') + key + "-key.pem";
}

bool DemoPki::ensure(const std::vector<Leaf>& leaves, QString* error) {
    if (!QDir().mkpath(dir_)) {
        *error = QStringLiteral("cannot create %1").arg(dir_);
        return false;
    }
    // Keys and the signing secret live here: nobody else reads the folder.
    QFile::setPermissions(dir_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString caKeyPath = dir_ + QStringLiteral("/ca-key.pem");
    CertPtr ca = readCert(caPath());
    KeyPtr caKey = readKey(caKeyPath);
    bool caRenewed = false;
    // The null tests come first because the later calls need both objects. A CA that fails any
    // test is replaced as a pair, key and certificate together.
    if (!ca || !caKey || X509_check_private_key(ca.get(), caKey.get()) != 1 || !inDate(ca.get())) {
        ERR_clear_error();
        caKey = newKey(error);
        if (!caKey)
            return false;
        ca = issue(QStringLiteral("Tavelo Demo CA"), caKey.get(), nullptr, nullptr, kCaDays,
                   {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
                    {NID_key_usage, "critical,keyCertSign,cRLSign"},
                    {NID_subject_key_identifier, "hash"},
                    {NID_authority_key_identifier, "keyid:always"}},
                   error);
        // Should only the key get written, the next run finds a pair that does not match and makes
        // both again.
        if (!ca || !writeKey(caKeyPath, caKey.get(), error) ||
            !writeCert(caPath(), ca.get(), error))
            return false;
        caRenewed = true;
    }

    for (const Leaf& leaf : leaves) {
        // Leaves signed by a replaced CA are worthless, so they are not even read: the null
        // pointers make `usable` false and each leaf is issued again.
        CertPtr cert = caRenewed ? nullptr : readCert(certPath(leaf.key));
        KeyPtr key = caRenewed ? nullptr : readKey(keyPath(leaf.key));
        const QByteArray host = leaf.host.toLatin1();
        // A leaf is kept only if its key fits, this very CA signed it, its subjectAltName holds
        // the current address and it is in date. Changing a service's address therefore reissues
        // its leaf.
        const bool usable = cert && key && X509_check_private_key(cert.get(), key.get()) == 1 &&
                            X509_verify(cert.get(), X509_get0_pubkey(ca.get())) == 1 &&
                            X509_check_ip_asc(cert.get(), host.constData(), 0) == 1 &&
                            inDate(cert.get());
        ERR_clear_error();
        if (!usable) {
            key = newKey(error);
            if (!key)
                return false;
            const QByteArray san = "IP:" + host;
            cert = issue(leaf.host, key.get(), ca.get(), caKey.get(), kLeafDays,
                         {{NID_basic_constraints, "critical,CA:FALSE"},
                          {NID_key_usage, "critical,digitalSignature"},
                          {NID_ext_key_usage, "serverAuth"},
                          {NID_subject_alt_name, san.constData()},
                          {NID_subject_key_identifier, "hash"},
                          {NID_authority_key_identifier, "keyid:always"}},
                         error);
            if (!cert || !writeKey(keyPath(leaf.key), key.get(), error) ||
                !writeCert(certPath(leaf.key), cert.get(), error))
                return false;
        }
        // Runs for kept and new leaves alike, so the table always describes the certificate now on
        // disk.
        fingerprints_.insert(leaf.key, fingerprintOf(cert.get()));
    }
    return ensureSecret(error);
}

bool DemoPki::ensureSecret(QString* error) {
    const QString path = dir_ + QStringLiteral("/backend-secret");
    // trimmed() drops the newline written after the digits below. Anything but exactly 64 hex
    // digits is replaced by a new secret.
    const QByteArray stored = readFile(path).trimmed();
    if (isHex(stored, 64)) {
        secret_ = QString::fromLatin1(stored);
        return true;
    }
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        *error = opensslError("RAND_bytes");
        return false;
    }
    // 32 bytes become 64 lower-case digits, just what isHex() accepts on the next run.
    secret_ =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
    return writeFile(path, secret_.toLatin1() + '\n', true, error);
}

} // namespace demo
