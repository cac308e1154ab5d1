/*
 * Obtains the sealing keys and announces them through keysChanged. Both start() and askAgain()
 * query the secret store, and their results and late callbacks end in onStoreAnswer, which chooses
 * between the store's key, the key file and a new key. The first Ok, NotFound or Unavailable
 * answer settles the matter and later ones are ignored; Failed starts the retry timer, and Pending
 * waits for the callback. A listener has to connect before start(), because the signal can be
 * emitted inside it.
 */
#include "impl/SealingKeyStore.h"

#include "impl/ValueSealer.h"
#include "time_util/GreenTimer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace storage_impl {

SealingKeyStore::SealingKeyStore(QObject *parent)
    : QObject(parent)
    , m_retryTimer(new GreenTimer(this))
{
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &GreenTimer::timeout, this, &SealingKeyStore::askAgain);
}

SealingKeyStore::~SealingKeyStore()
{
    for (QByteArray &key : m_keys)
        key.fill('\0');
}

QString SealingKeyStore::keyFilePathName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/storage-sealing.key");
}

QString SealingKeyStore::secretStoreKey()
{
    return QStringLiteral("storage/sealing-key");
}

void SealingKeyStore::start()
{
    QString value;
    const SecretStore::Result result =
        SecretStore::read(secretStoreKey(), &value, InitialWaitMs, this,
                          [this](SecretStore::Result late, const QString &lateValue) { onStoreAnswer(late, lateValue); });
    // A Pending result is passed on as well, so that the wait is logged; it settles nothing.
    onStoreAnswer(result, value);
}

void SealingKeyStore::askAgain()
{
    QString value;
    // Never blocks: the answer comes as a late one.
    const SecretStore::Result result =
        SecretStore::read(secretStoreKey(), &value, 0, this,
                          [this](SecretStore::Result late, const QString &lateValue) { onStoreAnswer(late, lateValue); });
    // Pending is dropped here, so a silent store does not repeat the warning at each retry.
    if (result != SecretStore::Result::Pending)
        onStoreAnswer(result, value);
}

void SealingKeyStore::onStoreAnswer(SecretStore::Result result, const QString &value)
{
    // With retries and late callbacks more than one answer can arrive; those after the settling
    // one must not replace the keys or make another.
    if (m_isSettled)
        return;
    QByteArray fileKey;
    switch (result) {
    case SecretStore::Result::Ok: {
        m_isSettled = true;
        const QByteArray storeKey = QByteArray::fromBase64(value.toLatin1());
        const bool hasFileKey = readKeyFile(&fileKey) && !fileKey.isNull();
        if (storeKey.size() != ValueSealer::kKeySize) {
            qCritical() << "The secret store holds no valid storage sealing key; no new one is made over it";
            setKeys(hasFileKey ? QList<QByteArray>{fileKey} : QList<QByteArray>());
            return;
        }
        // The store's key comes first because the first key is the one that seals; a differing
        // file key follows to open older values, and an equal one is left out.
        setKeys(hasFileKey && fileKey != storeKey ? QList<QByteArray>{storeKey, fileKey} : QList<QByteArray>{storeKey});
        return;
    }
    case SecretStore::Result::NotFound: {
        m_isSettled = true;
        // A key file that exists but gives no key ends the search without one: a new key could not
        // open what the old one sealed.
        if (!readKeyFile(&fileKey))
            return;
        if (!fileKey.isNull()) {
            // Kept while the store could not be reached: it moves into the store.
            if (SecretStore::write(secretStoreKey(), QString::fromLatin1(fileKey.toBase64()), InitialWaitMs)
                == SecretStore::Result::Ok)
                QFile::remove(keyFilePathName());
            // The file is removed only after the store has taken the key, so one copy remains if
            // that write fails. The key is used either way.
            setKeys({fileKey});
            return;
        }
        const QByteArray key = createKey();
        setKeys(key.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{key});
        return;
    }
    case SecretStore::Result::Unavailable: {
        // No secret store in this session: the key file stands in for it.
        m_isSettled = true;
        if (!readKeyFile(&fileKey))
            return;
        if (fileKey.isNull()) {
            fileKey = ValueSealer::randomKey();
            qWarning() << "There is no secret store; the storage sealing key goes to a file of mode 0600";
            if (!writeKeyFile(fileKey))
                return;
        }
        setKeys({fileKey});
        return;
    }
    case SecretStore::Result::Failed:
        qWarning() << "The secret store did not give the storage sealing key; sealed values stay unreadable until it "
                      "does; asked again in"
                   << m_retryDelayMs << "ms";
        // The pause is used before it is doubled: 5000, 10000, 20000, 40000, 80000, 160000 ms,
        // then 300000, because 320000 exceeds the limit.
        m_retryTimer->start(m_retryDelayMs);
        m_retryDelayMs = std::min(m_retryDelayMs * 2, MaxRetryDelayMs);
        return;
    case SecretStore::Result::Pending:
        qWarning() << "The secret store has not answered yet; sealed values stay unreadable until it does";
        return;
    }
}

void SealingKeyStore::setKeys(const QList<QByteArray> &keys)
{
    m_retryTimer->stop();
    // An empty list leaves m_keys as it was and emits no signal.
    if (keys.isEmpty()) {
        qCritical() << "No storage sealing key: sealed values stay unreadable and no secret is stored";
        return;
    }
    m_keys = keys;
    emit keysChanged();
}

bool SealingKeyStore::readKeyFile(QByteArray *key)
{
    *key = QByteArray();
    const QString path = keyFilePathName();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical().noquote() << "Cannot read the key file:" << path;
        return false;
    }
    const QByteArray decoded = QByteArray::fromBase64(file.readAll().trimmed());
    if (decoded.size() != ValueSealer::kKeySize) {
        // A damaged key file is an error, not a reason for a new key that would orphan
        // the secrets it sealed.
        qCritical().noquote() << "The key file holds no key:" << path;
        return false;
    }
    ::chmod(QFile::encodeName(path).constData(), 0600);
    *key = decoded;
    return true;
}

bool SealingKeyStore::writeKeyFile(const QByteArray &key)
{
    const QString path = keyFilePathName();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCritical().noquote() << "Cannot create folder:" << folder;
        return false;
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves an existing key file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCritical().noquote() << "Cannot write the key file:" << path;
        return false;
    }
    // Narrowed before the write and not after it, so that the key does not land in a file others
    // may read.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(key.toBase64());
    // commit() also fails after an earlier write error, which is why the result of write() is not
    // looked at.
    if (!file.commit()) {
        qCritical().noquote() << "Cannot write the key file:" << path;
        return false;
    }
    ::chmod(QFile::encodeName(path).constData(), 0600);
    return true;
}

QByteArray SealingKeyStore::createKey()
{
    const QByteArray key = ValueSealer::randomKey();
    if (SecretStore::write(secretStoreKey(), QString::fromLatin1(key.toBase64()), InitialWaitMs)
        == SecretStore::Result::Ok)
        return key;
    qWarning() << "The secret store cannot keep the storage sealing key; it goes to a file of mode 0600";
    // The key is handed out only once it is kept somewhere; values sealed with an unkept key could
    // not be opened after a restart.
    return writeKeyFile(key) ? key : QByteArray();
}

} // namespace storage_impl
