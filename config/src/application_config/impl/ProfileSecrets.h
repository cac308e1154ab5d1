#pragma once

#include <QString>

class ConfigSection;
class ConfigSections;
class Opts;

namespace application_config_core_impl {

// Keeps the secret settings of a profile's sections (ConfigSection::secretKeys) in
// the desktop's secret store, keyed by profile, section and key; their keys in the
// settings file are written empty. Where the store is not available the section's
// own (scrambled) form stays in the file, which is then restricted to its owner.
class ProfileSecrets
{
public:
    static QString storeKey(const QString &profileName, const ConfigSection &section, const QString &key);

    // Before a section's tree is written: moves its secrets to the store and blanks
    // their keys in the tree. Sets *keptInFile when a secret had to stay in the tree.
    static void storeSecrets(const QString &profileName, const ConfigSection &section, Opts *opts, bool *keptInFile);
    // After the sections were loaded from the file: a secret found in the file (an
    // older or fallback form) is moved to the store and blanked in the file; an empty
    // one is taken from the store.
    static void loadSecrets(const QString &profileName, const ConfigSections &sections);
    static void removeSecrets(const QString &profileName, const ConfigSections &sections);

    // Restricts the settings file and logs that secrets stay in it.
    static void onSecretsKeptInFile();
};

} // namespace application_config_core_impl
