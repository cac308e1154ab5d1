/*
 * Drives the openssl command in a temporary folder to make CAs and server certificates, then loads
 * the results into memory. The private constructor does the work in a fixed order: each CA before
 * the servers it signs, then loading, then a validity check. A failure leaves an error text and
 * m_isValid false, and the singleton keeps that result for the rest of the process. The write
 * functions need only the loaded certificates, as the folder is gone by then.
 */
#include "testkit/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace testkit {

namespace {

// Works on files in one folder, which the caller keeps alive. Files are tied together by a base
// name: "ca" stands for ca.key and ca.pem, and a server also gets .ext and .csr files.
class OpenSslRunner
{
public:
    explicit OpenSslRunner(const QString &folder) : m_folder(folder) {}

    bool run(const QStringList &arguments)
    {
        // The first error sticks: later runs are refused, so the text still describes the step
        // that went wrong.
        if (!m_errorText.isEmpty())
            return false;
        QProcess process;
        process.setWorkingDirectory(m_folder);
        process.start(QStringLiteral("openssl"), arguments);
        // waitForFinished() also returns false when openssl cannot be started. In that case there
        // is no error output, and the text ends after the command line and colon.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            m_errorText = QStringLiteral("openssl ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                          + QString::fromLocal8Bit(process.readAllStandardError());
            return false;
        }
        return true;
    }

    // A failure here also sets the error text, which blocks further run() calls.
    bool write(const QString &fileName, const QByteArray &content)
    {
        QFile file(m_folder + QLatin1Char('/') + fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            m_errorText = QStringLiteral("Cannot write ") + fileName;
            return false;
        }
        return true;
    }

    // A file that cannot be opened gives an empty array, which callers notice later as a null
    // certificate or key.
    QByteArray read(const QString &fileName) const
    {
        QFile file(m_folder + QLatin1Char('/') + fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A self-signed CA certificate and its key.
    bool makeCa(const QString &name, const QString &commonName)
    {
        // The -nodes option leaves the key unencrypted, so it can be loaded without a passphrase.
        // The key type must stay in step with identity(), which reads it as an EC key.
        return run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", name + ".key", "-out", name + ".pem", "-days", "30", "-subj",
                    "/CN=" + commonName, "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                    "keyUsage=critical,keyCertSign,cRLSign"});
    }

    // A server certificate for the subject alternative names, signed by the CA.
    bool makeServer(const QString &name, const QString &caName, const QString &commonName, const QString &altNames)
    {
        return write(name + ".ext", "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                                    "extendedKeyUsage=serverAuth\nsubjectAltName="
                                        + altNames.toLatin1() + "\n")
               && run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                       name + ".key", "-out", name + ".csr", "-subj", "/CN=" + commonName})
               && run({"x509", "-req", "-in", name + ".csr", "-CA", caName + ".pem", "-CAkey", caName + ".key",
                       "-set_serial", QString::number(qHash(name) & 0x7fffffff), "-out", name + ".pem", "-days",
                       "30", "-extfile", name + ".ext"});
    }

    // Missing or unreadable files leave null parts in the result instead of reporting an error;
    // Identity::isValid() shows it.
    TestCertificates::Identity identity(const QString &name) const
    {
        TestCertificates::Identity result;
        const QList<QSslCertificate> certificates = QSslCertificate::fromData(read(name + ".pem"), QSsl::Pem);
        if (!certificates.isEmpty())
            result.certificate = certificates.first();
        result.privateKey = QSslKey(read(name + ".key"), QSsl::Ec, QSsl::Pem);
        return result;
    }

    const QString &errorText() const { return m_errorText; }

private:
    QString m_folder;
    QString m_errorText;
};

} // namespace

const TestCertificates &TestCertificates::instance()
{
    // A function-local static is built once even when threads race for it. The first caller waits
    // for the openssl runs, and a failed attempt is not repeated.
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    // The folder is deleted when the constructor returns, so whatever is needed later must be read
    // into members before that.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        m_errorText = QStringLiteral("No temporary folder");
        return;
    }
    OpenSslRunner openssl(dir.path());
    // The chain stops at the first failing step. "mismatched" has a known CA but the wrong host
    // name, while "untrusted" has the right names but another CA, so each fails a client's check
    // for one reason only.
    const bool made = openssl.makeCa(QStringLiteral("ca"), QStringLiteral("Ombrix Test CA"))
                      && openssl.makeServer(QStringLiteral("localhost"), QStringLiteral("ca"),
                                            QStringLiteral("localhost"),
                                            QStringLiteral("DNS:localhost,IP:127.0.0.1"))
                      && openssl.makeServer(QStringLiteral("mismatched"), QStringLiteral("ca"),
                                            QStringLiteral("wrong.example.invalid"),
                                            QStringLiteral("DNS:wrong.example.invalid"))
                      && openssl.makeCa(QStringLiteral("untrustedca"), QStringLiteral("Untrusted Test CA"))
                      && openssl.makeServer(QStringLiteral("untrusted"), QStringLiteral("untrustedca"),
                                            QStringLiteral("localhost"),
                                            QStringLiteral("DNS:localhost,IP:127.0.0.1"))
                      && openssl.makeCa(QStringLiteral("organisationca"), QStringLiteral("Organisation Test CA"))
                      && openssl.makeServer(QStringLiteral("organisation"), QStringLiteral("organisationca"),
                                            QStringLiteral("localhost"),
                                            QStringLiteral("DNS:localhost,IP:127.0.0.1"));
    if (!made) {
        m_errorText = openssl.errorText();
        return;
    }
    const QList<QSslCertificate> ca = QSslCertificate::fromData(openssl.read(QStringLiteral("ca.pem")), QSsl::Pem);
    if (!ca.isEmpty())
        m_caCertificate = ca.first();
    m_localhost = openssl.identity(QStringLiteral("localhost"));
    m_mismatched = openssl.identity(QStringLiteral("mismatched"));
    m_untrusted = openssl.identity(QStringLiteral("untrusted"));
    const QList<QSslCertificate> organisationCa =
        QSslCertificate::fromData(openssl.read(QStringLiteral("organisationca.pem")), QSsl::Pem);
    if (!organisationCa.isEmpty())
        m_organisationCaCertificate = organisationCa.first();
    m_organisation = openssl.identity(QStringLiteral("organisation"));
    // Successful commands are not enough: each part kept must also have loaded. The CA behind
    // "untrusted" is not kept, so it is not tested here.
    m_isValid = !m_caCertificate.isNull() && m_localhost.isValid() && m_mismatched.isValid() && m_untrusted.isValid()
                && !m_organisationCaCertificate.isNull() && m_organisation.isValid();
    if (!m_isValid)
        m_errorText = QStringLiteral("The certificates made by openssl do not load");
}

namespace {

// Creates the folder with its parents if needed and replaces an existing file of that name. The
// certificate should be a loaded one, so callers check isValid() first.
bool writePem(const QSslCertificate &certificate, const QString &folder, const QString &fileName)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile file(folder + QLatin1Char('/') + fileName);
    const QByteArray pem = certificate.toPem();
    return file.open(QIODevice::WriteOnly) && file.write(pem) == pem.size();
}

} // namespace

bool TestCertificates::writeCaCertificate(const QString &folder, const QString &fileName) const
{
    return writePem(m_caCertificate, folder, fileName);
}

bool TestCertificates::writeOrganisationCaCertificate(const QString &folder, const QString &fileName) const
{
    return writePem(m_organisationCaCertificate, folder, fileName);
}

} // namespace testkit
