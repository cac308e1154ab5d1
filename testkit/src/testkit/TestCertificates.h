#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace testkit {

// TLS certificates made once per test process with the `openssl` command: a test CA,
// and server identities for "localhost" and 127.0.0.1 (signed by the CA), for another
// name (signed by the CA), for "localhost" signed by a CA nobody trusts, and for
// "localhost" signed by an organisation's own CA, which nothing trusts until a test
// installs it (trust, once given, lasts for the process: one test per process may).
class TestCertificates
{
public:
    struct Identity
    {
        QSslCertificate certificate;
        QSslKey privateKey;
        bool isValid() const { return !certificate.isNull() && !privateKey.isNull(); }
    };

    // Made on first use; check isValid().
    static const TestCertificates &instance();

    bool isValid() const { return m_isValid; }
    const QString &errorText() const { return m_errorText; }

    const QSslCertificate &caCertificate() const { return m_caCertificate; }
    QString caCertificatePem() const { return QString::fromLatin1(m_caCertificate.toPem()); }
    const Identity &localhost() const { return m_localhost; }
    const Identity &mismatched() const { return m_mismatched; }
    const Identity &untrusted() const { return m_untrusted; }
    const Identity &organisation() const { return m_organisation; }
    const QSslCertificate &organisationCaCertificate() const { return m_organisationCaCertificate; }

    // Writes the test CA as a PEM file into the folder (created when missing).
    bool writeCaCertificate(const QString &folder, const QString &fileName = QStringLiteral("ombrix-test-ca.pem")) const;
    // The same for the organisation's CA.
    bool writeOrganisationCaCertificate(const QString &folder,
                                        const QString &fileName = QStringLiteral("organisation-ca.pem")) const;

private:
    TestCertificates();

    bool m_isValid = false;
    QString m_errorText;
    QSslCertificate m_caCertificate;
    Identity m_localhost;
    Identity m_mismatched;
    Identity m_untrusted;
    QSslCertificate m_organisationCaCertificate;
    Identity m_organisation;
};

} // namespace testkit
