#include "application_config/impl/ProfileSecrets.h"

#include "application_config/ConfigSection.h"
#include "application_config/ConfigSections.h"
#include "application_config/impl/OptsUtil.h"
#include "secret_store/SecretStore.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMap>
#include <QMutex>

#include <atomic>

namespace application_config_core_impl {

namespace {

QString profileGroup(const QString &profileName, const ConfigSection &section)
{
    return QStringLiteral("profile/") + profileName + QLatin1Char('/') + section.subKey();
}

// Writes (an empty value: removals) that the store failed for a moment, by store key;
// in memory only, tried again at the next access.
std::atomic<int> s_waitBudgetMs{ProfileSecrets::DefaultWaitBudgetMs};

QMutex s_pendingMutex;
QMap<QString, QString> s_pendingWrites;

// A write may wait for the user: the desktop asks for the keyring's password first.
// So a write or removal waits at most the budget, and not at all while earlier jobs
// have not answered; one that did not get its answer stays pending and is tried again
// at the next access (the job itself goes on and stores the secret once answered).
int writeWaitMs()
{
    return SecretStore::unansweredJobCount() > 0 ? 0 : ProfileSecrets::waitBudgetMs();
}

// Writes a secret (an empty one: removes it) into the store.
SecretStore::Result storeSecret(const QString &storeKey, const QString &value)
{
    return value.isEmpty() ? SecretStore::remove(storeKey, writeWaitMs())
                           : SecretStore::write(storeKey, value, writeWaitMs());
}

void retryPendingWrites()
{
    QMutexLocker locker(&s_pendingMutex);
    for (auto it = s_pendingWrites.begin(); it != s_pendingWrites.end();) {
        const SecretStore::Result result = storeSecret(it.key(), it.value());
        if (result == SecretStore::Result::Failed || result == SecretStore::Result::Pending)
            return; // still failing: the rest waits for the next access too
        // Written, or the store is gone: then the profile's next save keeps it in the file.
        it = s_pendingWrites.erase(it);
    }
}

void setPendingWrite(const QString &storeKey, const QString &value)
{
    QMutexLocker locker(&s_pendingMutex);
    s_pendingWrites.insert(storeKey, value);
}

void forgetPendingWrite(const QString &storeKey)
{
    QMutexLocker locker(&s_pendingMutex);
    s_pendingWrites.remove(storeKey);
}

bool findPendingWrite(const QString &storeKey, QString *value)
{
    QMutexLocker locker(&s_pendingMutex);
    const auto it = s_pendingWrites.constFind(storeKey);
    if (it == s_pendingWrites.cend())
        return false;
    *value = it.value();
    return true;
}

} // namespace

int ProfileSecrets::waitBudgetMs()
{
    return s_waitBudgetMs.load();
}

void ProfileSecrets::setWaitBudgetMs(int milliseconds)
{
    s_waitBudgetMs.store(milliseconds < 0 ? DefaultWaitBudgetMs : milliseconds);
}

QString ProfileSecrets::storeKey(const QString &profileName, const ConfigSection &section, const QString &key)
{
    return profileGroup(profileName, section) + QLatin1Char('/') + key;
}

void ProfileSecrets::storeSecrets(const QString &profileName, const ConfigSection &section, Opts *opts,
                                  bool *keptInFile)
{
    retryPendingWrites();
    const QStringList keys = section.secretKeys();
    for (const QString &key : keys) {
        const QString value = section.secretValue(key);
        const QString storeKeyText = storeKey(profileName, section, key);
        const SecretStore::Result result = storeSecret(storeKeyText, value);
        switch (result) {
        case SecretStore::Result::Ok:
        case SecretStore::Result::NotFound:
            forgetPendingWrite(storeKeyText);
            opts->putString(key, QString());
            break;
        case SecretStore::Result::Unavailable:
            forgetPendingWrite(storeKeyText);
            if (!value.isEmpty())
                *keptInFile = true;
            break;
        case SecretStore::Result::Failed:
        case SecretStore::Result::Pending:
            setPendingWrite(storeKeyText, value);
            opts->putString(key, QString());
            break;
        }
    }
}

void ProfileSecrets::loadSecrets(const QString &profileName, const ConfigSections &sections, QObject *context,
                                 const LateSecret &onLateSecret)
{
    retryPendingWrites();
    const QDeadlineTimer budget(waitBudgetMs());
    // While earlier jobs hang, the store is slow: reads go to the background at once.
    auto waitMs = [&budget] {
        return SecretStore::unansweredJobCount() > 0 ? 0 : int(qMax<qint64>(0, budget.remainingTime()));
    };
    bool keptInFile = false;
    for (ConfigSection *section : sections.sections()) {
        const QStringList keys = section->secretKeys();
        for (const QString &key : keys) {
            const QString storeKeyText = storeKey(profileName, *section, key);
            const QString inFile = section->secretValue(key);
            if (!inFile.isEmpty()) {
                const SecretStore::Result result = SecretStore::write(storeKeyText, inFile, waitMs());
                if (result == SecretStore::Result::Ok)
                    OptsUtil::writeString(profileGroup(profileName, *section), key, QString());
                else if (result == SecretStore::Result::Unavailable)
                    keptInFile = true;
                // Otherwise it stays where it is until the store answers at a later load.
                continue;
            }
            QString value;
            if (findPendingWrite(storeKeyText, &value)) {
                section->setSecretValue(key, value);
                continue;
            }
            const QString className = section->className();
            const SecretStore::Result result = SecretStore::read(
                storeKeyText, &value, waitMs(), context,
                [onLateSecret, className, key](SecretStore::Result late, const QString &lateValue) {
                    if (late == SecretStore::Result::Ok)
                        onLateSecret(className, key, lateValue);
                });
            if (result == SecretStore::Result::Ok)
                section->setSecretValue(key, value);
        }
    }
    if (keptInFile)
        onSecretsKeptInFile();
}

void ProfileSecrets::removeSecrets(const QString &profileName, const ConfigSections &sections)
{
    for (const ConfigSection *section : sections.sections()) {
        const QStringList keys = section->secretKeys();
        for (const QString &key : keys) {
            const QString storeKeyText = storeKey(profileName, *section, key);
            const SecretStore::Result result = storeSecret(storeKeyText, QString());
            if (result == SecretStore::Result::Failed || result == SecretStore::Result::Pending)
                setPendingWrite(storeKeyText, QString());
            else
                forgetPendingWrite(storeKeyText);
        }
    }
}

void ProfileSecrets::onSecretsKeptInFile()
{
    OptsUtil::restrictSettingsFileToOwner();
    qWarning() << "No secret store is available: passwords are kept scrambled in the settings file, "
                  "which is readable by its owner only";
}

} // namespace application_config_core_impl
