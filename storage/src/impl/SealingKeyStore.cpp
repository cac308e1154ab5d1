#include "impl/SealingKeyStore.h"

#include "impl/ValueSealer.h"
#include "misc/DataLayerException.h"
#include "secret_store/SecretStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace storage_impl {

namespace {

constexpr char kSignature[] = "QByteArray SealingKeyStore::loadOrCreate()";

[[noreturn]] void fail(int line, const QString &message)
{
    throw DataLayerException(QString::fromLatin1(kSignature) + QLatin1Char(':') + QString::number(line), message);
}

bool readKeyFile(const QString &path, QByteArray *key)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        fail(__LINE__, QStringLiteral("Cannot read the key file: ") + path);
    const QByteArray decoded = QByteArray::fromBase64(file.readAll().trimmed());
    if (decoded.size() != ValueSealer::kKeySize)
        fail(__LINE__, QStringLiteral("The key file holds no key: ") + path);
    ::chmod(QFile::encodeName(path).constData(), 0600);
    *key = decoded;
    return true;
}

void writeKeyFile(const QString &path, const QByteArray &key)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        fail(__LINE__, QStringLiteral("Cannot create folder: ") + folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(__LINE__, QStringLiteral("Cannot write the key file: ") + path);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(key.toBase64());
    if (!file.commit())
        fail(__LINE__, QStringLiteral("Cannot write the key file: ") + path);
    ::chmod(QFile::encodeName(path).constData(), 0600);
}

} // namespace

QString SealingKeyStore::keyFilePathName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/storage-sealing.key");
}

QString SealingKeyStore::secretStoreKey()
{
    return QStringLiteral("storage/sealing-key");
}

QByteArray SealingKeyStore::loadOrCreate()
{
    QByteArray key;
    QString stored;
    SecretStore::Result readResult = SecretStore::read(secretStoreKey(), &stored);
    if (readResult == SecretStore::Result::Failed || readResult == SecretStore::Result::Pending)
        readResult = SecretStore::read(secretStoreKey(), &stored); // one more try after a passing failure
    if (readResult == SecretStore::Result::Ok) {
        key = QByteArray::fromBase64(stored.toLatin1());
        if (key.size() == ValueSealer::kKeySize)
            return key;
        qCritical() << "The secret store holds no valid storage sealing key";
    }
    // A key file kept while the secret store could not be reached stays in use.
    if (readKeyFile(keyFilePathName(), &key))
        return key;
    key = ValueSealer::randomKey();
    // Only a store that answered may take a new key: writing over a key that a failing
    // store still holds would make every value sealed with it unreadable.
    if ((readResult == SecretStore::Result::NotFound || readResult == SecretStore::Result::Ok)
        && SecretStore::write(secretStoreKey(), QString::fromLatin1(key.toBase64())) == SecretStore::Result::Ok)
        return key;
    qWarning() << "The secret store cannot keep the storage sealing key; it goes to a file of mode 0600";
    writeKeyFile(keyFilePathName(), key);
    return key;
}

} // namespace storage_impl
