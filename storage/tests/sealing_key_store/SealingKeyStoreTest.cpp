// The sealing key in a real Secret Service.
#include "impl/SealingKeyStore.h"
#include "impl/ValueSealer.h"
#include "secret_store/SecretStore.h"
#include "testkit/EventLoopWait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>

#include <gtest/gtest.h>

using storage_impl::SealingKeyStore;

// Starts the key store twice against a live Secret Service on the session bus: the first start has
// to create a key and save it, the second has to come back with the same one. The stored entry is
// removed before and after, so the run begins without a key.
TEST(SealingKeyStoreTest, TheKeyLivesInTheSecretStoreAndNoKeyFileIsWritten)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "run through run-with-keyring.sh";
    // The keyring daemon may still be registering its service on a loaded machine.
    ASSERT_TRUE(testkit::waitUntil([] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))
            .value();
    }, 30000));
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
    SecretStore::remove(SealingKeyStore::secretStoreKey());

    SealingKeyStore first;
    first.start();
    ASSERT_EQ(first.keys().size(), 1);
    const QByteArray key = first.keys().first();
    EXPECT_EQ(key.size(), storage_impl::ValueSealer::kKeySize);
    QString stored;
    ASSERT_EQ(SecretStore::read(SealingKeyStore::secretStoreKey(), &stored), SecretStore::Result::Ok);
    // The store holds text, so the key is kept there as Base64 and decoded before the comparison.
    EXPECT_EQ(QByteArray::fromBase64(stored.toLatin1()), key);
    EXPECT_FALSE(QFile::exists(SealingKeyStore::keyFilePathName()));
    SealingKeyStore second;
    second.start();
    // Exactly one key is expected; a second start that made its own would differ here.
    EXPECT_EQ(second.keys(), QList<QByteArray>{key});
    SecretStore::remove(SealingKeyStore::secretStoreKey());
}
