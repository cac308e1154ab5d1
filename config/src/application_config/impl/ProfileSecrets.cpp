#include "application_config/impl/ProfileSecrets.h"

#include "application_config/ConfigSection.h"
#include "application_config/ConfigSections.h"
#include "application_config/impl/OptsUtil.h"
#include "secret_store/SecretStore.h"

#include <QDebug>

namespace application_config_core_impl {

namespace {

QString profileGroup(const QString &profileName, const ConfigSection &section)
{
    return QStringLiteral("profile/") + profileName + QLatin1Char('/') + section.subKey();
}

} // namespace

QString ProfileSecrets::storeKey(const QString &profileName, const ConfigSection &section, const QString &key)
{
    return profileGroup(profileName, section) + QLatin1Char('/') + key;
}

void ProfileSecrets::storeSecrets(const QString &profileName, const ConfigSection &section, Opts *opts,
                                  bool *keptInFile)
{
    const QStringList keys = section.secretKeys();
    for (const QString &key : keys) {
        const QString value = section.secretValue(key);
        const QString storeKeyText = storeKey(profileName, section, key);
        const SecretStore::Result result = value.isEmpty() ? SecretStore::remove(storeKeyText)
                                                           : SecretStore::write(storeKeyText, value);
        if (result == SecretStore::Result::Ok)
            opts->putString(key, QString());
        else if (!value.isEmpty())
            *keptInFile = true;
    }
}

void ProfileSecrets::loadSecrets(const QString &profileName, const ConfigSections &sections)
{
    bool keptInFile = false;
    for (ConfigSection *section : sections.sections()) {
        const QStringList keys = section->secretKeys();
        for (const QString &key : keys) {
            const QString storeKeyText = storeKey(profileName, *section, key);
            const QString inFile = section->secretValue(key);
            if (!inFile.isEmpty()) {
                if (SecretStore::write(storeKeyText, inFile) == SecretStore::Result::Ok)
                    OptsUtil::writeString(profileGroup(profileName, *section), key, QString());
                else
                    keptInFile = true;
                continue;
            }
            QString stored;
            if (SecretStore::read(storeKeyText, &stored) == SecretStore::Result::Ok)
                section->setSecretValue(key, stored);
        }
    }
    if (keptInFile)
        onSecretsKeptInFile();
}

void ProfileSecrets::removeSecrets(const QString &profileName, const ConfigSections &sections)
{
    for (const ConfigSection *section : sections.sections()) {
        const QStringList keys = section->secretKeys();
        for (const QString &key : keys)
            SecretStore::remove(storeKey(profileName, *section, key));
    }
}

void ProfileSecrets::onSecretsKeptInFile()
{
    OptsUtil::restrictSettingsFileToOwner();
    qWarning() << "No secret store is available: passwords are kept scrambled in the settings file, "
                  "which is readable by its owner only";
}

} // namespace application_config_core_impl
