#pragma once

#include "secret_store/SecretStore.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class GreenTimer;

namespace storage_impl {

// Finds the keys that seal the secrets of the local databases. The key lives in the
// desktop's secret store; where no secret store exists for the session, in a random
// key file of mode 0600 in the application's configuration folder, never inside a
// profile's database folder.
//
// A new key is made only when the secret store answered that it holds none (or there is
// no secret store at all). While the store fails or keeps silent there is no key: the
// sealed values stay unreadable, the store is asked again after a pause that doubles up
// to MaxRetryDelayMs, and a late answer is taken when it comes. A key file left from a
// time without a store keeps opening what it sealed, after the store's own key.
class SealingKeyStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int InitialWaitMs = 3000;
    static constexpr int FirstRetryDelayMs = 5000;
    static constexpr int MaxRetryDelayMs = 300000;

    explicit SealingKeyStore(QObject *parent = nullptr);
    ~SealingKeyStore() override;

    // Asks the secret store, waiting at most InitialWaitMs; keysChanged follows, now or
    // later.
    void start();
    // The sealing key first, then older keys that still open values; empty while no key
    // is known.
    const QList<QByteArray> &keys() const { return m_keys; }

    static QString keyFilePathName();
    static QString secretStoreKey();

signals:
    void keysChanged();

private:
    void onStoreAnswer(SecretStore::Result result, const QString &value);
    void askAgain();
    void setKeys(const QList<QByteArray> &keys);
    // The key of the key file, a null array when there is none, and false with a
    // critical line when the file exists but holds no key.
    static bool readKeyFile(QByteArray *key);
    static bool writeKeyFile(const QByteArray &key);
    // A new key, kept in the secret store or, failing that, in the key file; empty when
    // it could be kept nowhere.
    static QByteArray createKey();

    QList<QByteArray> m_keys;
    GreenTimer *m_retryTimer;
    int m_retryDelayMs = FirstRetryDelayMs;
    bool m_isSettled = false;
};

} // namespace storage_impl
