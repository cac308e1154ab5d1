/*
 * Makes, loads and converts the server's TLS credentials. ensure reads the CA pair and the server
 * pair from the folder, replaces a pair that is missing, unreadable or mismatched, and also a
 * server certificate that has expired or was not signed by the CA. The CA is settled first because
 * its key signs the server certificate. The helpers report failure by a null pointer, an empty
 * array or false, which ensure turns into an error text. exportCaCertificate works apart from this
 * and publishes only the CA certificate.
 */
#include "impl/CertificateStore.h"

#include <QDir>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace ombrix_server_impl {

namespace {

constexpr long CaValidityDays = 3650;
constexpr long ServerValidityDays = 825;

// Lets one unique_ptr alias own each OpenSSL type used here: the overload that fits the pointer
// calls the library's matching free function.
struct Deleter
{
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(BIGNUM *p) const { BN_free(p); }
    void operator()(X509_EXTENSION *p) const { X509_EXTENSION_free(p); }
};
template<typename T>
using Owned = std::unique_ptr<T, Deleter>;

QByteArray bioBytes(BIO *bio)
{
    char *data = nullptr;
    // The pointer leads into the BIO's own memory; QByteArray copies the bytes, so the result
    // outlives the BIO.
    const long length = BIO_get_mem_data(bio, &data);
    return length > 0 ? QByteArray(data, length) : QByteArray();
}

QByteArray pemOf(X509 *certificate)
{
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), certificate) != 1)
        return QByteArray();
    return bioBytes(bio.get());
}

QByteArray pemOf(EVP_PKEY *key)
{
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the PEM is unencrypted and keyFromPem can load it without a
    // passphrase.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return QByteArray();
    return bioBytes(bio.get());
}

// Empty input, which is what readFile gives for a file it cannot open, yields null, so a missing
// file and a damaged one are treated alike by ensure.
Owned<X509> certificateFromPem(const QByteArray &pem)
{
    Owned<BIO> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    return Owned<X509>(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

Owned<EVP_PKEY> keyFromPem(const QByteArray &pem)
{
    Owned<BIO> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    return Owned<EVP_PKEY>(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// Values such as "hash" and "keyid:always" are worked out from the two certificates in the
// context, so the subject's public key must be set before this is called.
bool addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // X509_add_ext stores a copy, so the local extension is still freed here; -1 appends it after
    // the existing ones.
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

bool setRandomSerial(X509 *certificate)
{
    Owned<BIGNUM> number(BN_new());
    // At most 127 random bits fit into 16 bytes with the sign bit clear, so the serial number is
    // not negative and needs no extra leading byte.
    if (!number || BN_rand(number.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1)
        return false;
    return BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(certificate)) != nullptr;
}

// A certificate for the key with the common name, signed by the issuer (itself when
// the issuer is null).
Owned<X509> makeCertificate(EVP_PKEY *key, const char *commonName, long validityDays, X509 *issuer,
                            EVP_PKEY *issuerKey, bool isCa)
{
    Owned<X509> certificate(X509_new());
    // Versions count from zero: 2 means X.509 v3, which the extensions added below require.
    if (!certificate || X509_set_version(certificate.get(), 2) != 1 || !setRandomSerial(certificate.get()))
        return nullptr;
    // The start lies one hour back, so a client whose clock is slightly behind does not see a
    // certificate from the future. The end counts from now: 825 days give 825 * 24 * 3600 =
    // 71280000 seconds.
    if (!X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600)
        || !X509_gmtime_adj(X509_getm_notAfter(certificate.get()), validityDays * 24 * 3600)
        || X509_set_pubkey(certificate.get(), key) != 1)
        return nullptr;
    // The name belongs to the certificate: entries added to it take effect directly, and it must
    // not be freed here.
    X509_NAME *subject = X509_get_subject_name(certificate.get());
    if (X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("Ombrix"),
                                   -1, -1, 0) != 1
        || X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0) != 1)
        return nullptr;
    // A self-signed certificate takes its own subject as issuer name, so the subject has to be
    // complete by now.
    X509 *signer = issuer ? issuer : certificate.get();
    if (X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer)) != 1)
        return nullptr;
    // The order matters for the self-signed CA: its authority identifier is taken from the
    // signer's subject identifier, which is the extension added just before.
    bool ok = addExtension(certificate.get(), signer, NID_subject_key_identifier, "hash")
        && addExtension(certificate.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (isCa) {
        // pathlen:0 lets this CA sign end certificates but no further CA below it.
        ok = ok && addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0")
            && addExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // Clients compare the host they connect to with the alternative names, so the certificate
        // fits localhost and the two loopback addresses only.
        ok = ok && addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE")
            && addExtension(certificate.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment")
            && addExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth")
            && addExtension(certificate.get(), signer, NID_subject_alt_name,
                            "DNS:localhost,IP:127.0.0.1,IP:::1");
    }
    // Signing comes last because the signature covers everything set above. X509_sign returns the
    // size of the signature, hence the test against zero.
    if (!ok || X509_sign(certificate.get(), issuerKey ? issuerKey : key, EVP_sha256()) <= 0)
        return nullptr;
    return certificate;
}

bool issuedBy(X509 *certificate, X509 *issuer)
{
    Owned<EVP_PKEY> issuerKey(X509_get_pubkey(issuer));
    // This checks the signature alone, not dates or names. Errors can give a negative value, so
    // only 1 counts as a match.
    return issuerKey && X509_verify(certificate, issuerKey.get()) == 1;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Written to a temporary file created with its final permissions, then renamed, so a
// key is never readable by others and a crash leaves the old file or the new one.
bool writeFile(const QString &path, const QByteArray &bytes, bool isSecret)
{
    const QByteArray finalPath = QFile::encodeName(path);
    // Being in the same folder keeps the rename on one file system, where it replaces the old file
    // in one step. A leftover of an interrupted run is removed first, since O_EXCL refuses an
    // existing file.
    const QByteArray temporaryPath = finalPath + ".new";
    ::unlink(temporaryPath.constData());
    const int fd = ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, isSecret ? 0600 : 0644);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        // One call may take fewer bytes than offered, so the loop continues where the last one
        // stopped; after an early break the length check below fails.
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    // Synced before the rename, so the final name does not come to point at data that never
    // reached the disk.
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporaryPath.constData(), finalPath.constData()) != 0) {
        ::unlink(temporaryPath.constData());
        return false;
    }
    return true;
}

} // namespace

CertificateStore::CertificateStore(const QString &folder) : m_folder(folder) {}

QString CertificateStore::caCertificatePath() const
{
    return m_folder + QStringLiteral("/ca.crt");
}

bool CertificateStore::ensure(Credentials *credentials, QString *errorText)
{
    const auto fail = [&](const QString &text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    if (!QDir().mkpath(m_folder))
        return fail(QStringLiteral("Cannot create folder %1").arg(m_folder));
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString caCertPath = caCertificatePath();
    const QString caKeyPath = m_folder + QStringLiteral("/ca.key");
    const QString certPath = m_folder + QStringLiteral("/server.crt");
    const QString keyPath = m_folder + QStringLiteral("/server.key");

    Owned<X509> ca = certificateFromPem(readFile(caCertPath));
    Owned<EVP_PKEY> caKey = keyFromPem(readFile(caKeyPath));
    // A crash between writing the key and writing the certificate leaves a new key beside an old
    // certificate. They fail this check at the next start and both are made again.
    const bool caUsable = ca && caKey && X509_check_private_key(ca.get(), caKey.get()) == 1;
    if (!caUsable) {
        caKey.reset(EVP_EC_gen("P-256"));
        if (!caKey)
            return fail(QStringLiteral("Cannot generate the CA key"));
        ca = makeCertificate(caKey.get(), "Ombrix Local Server CA", CaValidityDays, nullptr, nullptr, true);
        if (!ca)
            return fail(QStringLiteral("Cannot make the CA certificate"));
        if (!writeFile(caKeyPath, pemOf(caKey.get()), true) || !writeFile(caCertPath, pemOf(ca.get()), false))
            return fail(QStringLiteral("Cannot write the CA files to %1").arg(m_folder));
    }

    Owned<X509> certificate = certificateFromPem(readFile(certPath));
    Owned<EVP_PKEY> key = keyFromPem(readFile(keyPath));
    // caUsable still tells how the CA was found on disk, so a CA made just now also forces a new
    // server pair. X509_cmp_current_time is positive for a time in the future and 0 on error, so
    // an unreadable end date counts as expired. The date is looked at only when ensure runs.
    const bool serverUsable = caUsable && certificate && key
        && X509_check_private_key(certificate.get(), key.get()) == 1 && issuedBy(certificate.get(), ca.get())
        && X509_cmp_current_time(X509_get0_notAfter(certificate.get())) > 0;
    if (!serverUsable) {
        key.reset(EVP_EC_gen("P-256"));
        if (!key)
            return fail(QStringLiteral("Cannot generate the server key"));
        certificate = makeCertificate(key.get(), "localhost", ServerValidityDays, ca.get(), caKey.get(), false);
        if (!certificate)
            return fail(QStringLiteral("Cannot make the server certificate"));
        if (!writeFile(keyPath, pemOf(key.get()), true) || !writeFile(certPath, pemOf(certificate.get()), false))
            return fail(QStringLiteral("Cannot write the server certificate files to %1").arg(m_folder));
    }

    // PEM carries the OpenSSL objects over to Qt's types, straight from memory without reading the
    // files again. credentials must not be null, while errorText may be.
    credentials->caCertificate = QSslCertificate(pemOf(ca.get()), QSsl::Pem);
    credentials->certificate = QSslCertificate(pemOf(certificate.get()), QSsl::Pem);
    credentials->key = QSslKey(pemOf(key.get()), QSsl::Ec, QSsl::Pem);
    if (credentials->caCertificate.isNull() || credentials->certificate.isNull() || credentials->key.isNull())
        return fail(QStringLiteral("Cannot load the certificates of %1").arg(m_folder));
    return true;
}

QString CertificateStore::exportCaCertificate(const QSslCertificate &caCertificate, const QString &trustFolder,
                                              QString *errorText)
{
    if (!QDir().mkpath(trustFolder)) {
        if (errorText)
            *errorText = QStringLiteral("Cannot create folder %1").arg(trustFolder);
        return QString();
    }
    // Sixteen hex digits stand for the first 8 bytes of the digest. Another CA certificate
    // therefore gets another file name, and the file of the earlier one stays in the folder.
    const QString fingerprint = QString::fromLatin1(caCertificate.digest(QCryptographicHash::Sha256).toHex().left(16));
    const QString path = trustFolder + QStringLiteral("/ombrix-local-server-ca-") + fingerprint
        + QStringLiteral(".pem");
    if (readFile(path) == caCertificate.toPem())
        return path;
    if (!writeFile(path, caCertificate.toPem(), false)) {
        if (errorText)
            *errorText = QStringLiteral("Cannot write %1").arg(path);
        return QString();
    }
    return path;
}

} // namespace ombrix_server_impl
