/*
 * Checks how CA certificates are parsed, gathered from several sources without duplicates, and
 * installed into Qt's default TLS configuration. The tests write generated certificates into a
 * temporary directory, pass the paths to static loader calls, and compare the returned lists in
 * order, since the order of sources is part of the contract. Captured log lines tell apart
 * outcomes that return the same empty list. The background load has no return value, so its test
 * reads the process-wide default configuration, and only after the wait call has returned.
 */
#include "CaCertificateLoader.h"
#include "OpenSslUtil.h"

#include "../fixtures/QStringPrinter.h"

#include "testkit/LogCapture.h"
#include "testkit/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testkit::TestCertificates;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // A short write counts as failure, not just a failed open. The file is closed, and so flushed,
    // when the local QFile goes out of scope, so the loader can read the full content as soon as
    // this returns.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class CaCertificateLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the certificates and the directory without checking them again.
        ASSERT_TRUE(TestCertificates::instance().isValid()) << TestCertificates::instance().errorText().toStdString();
        ASSERT_TRUE(m_dir.isValid());
    }

    QSslCertificate ca() const { return TestCertificates::instance().caCertificate(); }
    QSslCertificate server() const { return TestCertificates::instance().localhost().certificate; }
    QSslCertificate other() const { return TestCertificates::instance().untrusted().certificate; }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

TEST_F(CaCertificateLoaderTest, BundleDataPemInOrderThenDer)
{
    // Text between two PEM blocks must not stop the parser: the certificate after the junk line
    // still has to be found, and in its original position.
    const QList<QSslCertificate> pem =
        CaCertificateLoader::createCaCertificatesFromBundleData(ca().toPem() + "junk\n" + server().toPem());
    EXPECT_EQ(pem, (QList<QSslCertificate>{ca(), server()}));
    EXPECT_EQ(CaCertificateLoader::createCaCertificatesFromBundleData(ca().toDer()), QList<QSslCertificate>{ca()});
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleData("no certificate").isEmpty());
}

TEST_F(CaCertificateLoaderTest, BundleFilesAndTheirLogLines)
{
    testkit::LogCapture log;
    ASSERT_TRUE(writeFile(path("empty.crt"), "nothing here\n"));
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFile(path("empty.crt")).isEmpty());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("No ca-certificates created from bundle file:")));

    log.clear();
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromSystemBundle({path("missing.crt")}).isEmpty());
    // This relies on the clear above, because the message about the empty bundle would otherwise
    // still be there. The same missing path does log when it is passed to the single-file call
    // below.
    EXPECT_TRUE(log.messages().isEmpty()) << "a missing bundle is skipped silently";

    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFile(path("missing.crt")).isEmpty());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Cannot read file:")));
}

TEST_F(CaCertificateLoaderTest, DefaultsThenBundleThenUserFolderWithoutDuplicates)
{
    // Expected trace: the defaults give other; the bundle adds ca and repeats other (first
    // duplicate); the user folder repeats ca from a-org.pem (second duplicate) and adds server
    // from b-org.pem. That leaves other, ca, server. If notes.txt were read as well, the duplicate
    // count would be 3 instead of 2.
    ASSERT_TRUE(writeFile(path("bundle.crt"), ca().toPem() + other().toPem()));
    const QString userFolder = m_dir.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(userFolder));
    ASSERT_TRUE(writeFile(userFolder + "/b-org.pem", server().toPem()));
    ASSERT_TRUE(writeFile(userFolder + "/a-org.pem", ca().toPem()));
    ASSERT_TRUE(writeFile(userFolder + "/notes.txt", other().toPem()));

    testkit::LogCapture log;
    const QList<QSslCertificate> all =
        CaCertificateLoader::collectCaCertificates({other()}, {path("bundle.crt"), path("missing.crt")}, userFolder);
    EXPECT_EQ(all, (QList<QSslCertificate>{other(), ca(), server()}));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("2 duplicated ca-certificates ignored.")));

    log.clear();
    // With no bundles and an empty folder path only the defaults remain, and a duplicate count of
    // zero must not be logged.
    const QList<QSslCertificate> without = CaCertificateLoader::collectCaCertificates({other()}, {}, QString());
    EXPECT_EQ(without, QList<QSslCertificate>{other()});
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("duplicated")));
}

TEST_F(CaCertificateLoaderTest, UserFolderLivesInTheConfigHome)
{
    EXPECT_EQ(CaCertificateLoader::userCaCertificatesFolder(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Ombrix/ca-certificates"));
    EXPECT_EQ(CaCertificateLoader::systemBundlePaths(), QStringList{"/etc/ssl/certs/ca-certificates.crt"});
}

TEST_F(CaCertificateLoaderTest, TheBackgroundLoadInstallsTheUserFolderBeforeTheWaitReturns)
{
    const QString userFolder = CaCertificateLoader::userCaCertificatesFolder();
    ASSERT_FALSE(userFolder.isEmpty());
    ASSERT_TRUE(QDir().mkpath(userFolder));
    const QString file = userFolder + QStringLiteral("/background-test-org.pem");
    ASSERT_TRUE(writeFile(file, other().toPem()));
    // The final count proves nothing unless the certificate is absent at the start, so this
    // precondition is fatal.
    ASSERT_FALSE(QSslConfiguration::defaultConfiguration().caCertificates().contains(other()));

    CaCertificateLoader::loadExtraCaCertificatesInBackground();
    // A second start, as from a second network, neither loads again nor waits.
    CaCertificateLoader::loadExtraCaCertificatesInBackground();
    CaCertificateLoader::waitForExtraCaCertificates();
    const QList<QSslCertificate> installed = QSslConfiguration::defaultConfiguration().caCertificates();
    // Exactly one, so neither the two starts nor a merge with the existing defaults may add the
    // certificate twice.
    EXPECT_EQ(installed.count(other()), 1);
    // Waiting again after the load has finished must return rather than block; a hang here is the
    // failure being tested for.
    CaCertificateLoader::waitForExtraCaCertificates();
    QFile::remove(file);
}

TEST(OpenSslUtilTest, ProviderLoadsOnceAndVersionIsKnown)
{
    OpenSslUtil::loadDefaultProvider();
    OpenSslUtil::loadDefaultProvider();
    EXPECT_TRUE(OpenSslUtil::versionString().startsWith(QStringLiteral("OpenSSL 3")));
}
