#pragma once

#include <QString>

#include <functional>

class ConfigSection;
class ConfigSections;
class Opts;
class QObject;

namespace application_config_core_impl {

// Keeps the secret settings of a profile's sections (ConfigSection::secretKeys) in
// the desktop's secret store, keyed by profile, section and key; their keys in the
// settings file are written empty. Where the store is not available the section's
// own (scrambled) form stays in the file, which is then restricted to its owner.
// Where the store failed for a moment, a secret stays in memory only (its key in the
// file is written empty) and its write is tried again at the next access.
class ProfileSecrets
{
public:
    // How long loading a profile may wait for the store before its reads go on in the
    // background, and how long saving one may wait for a write to answer.
    static constexpr int DefaultWaitBudgetMs = 2000;
    static int waitBudgetMs();
    // For tests: a shorter (or longer) budget; a negative value restores the default.
    static void setWaitBudgetMs(int milliseconds);

    // A secret that the store answered after loadSecrets stopped waiting for it.
    using LateSecret = std::function<void(const QString &sectionClassName, const QString &key, const QString &value)>;

    static QString storeKey(const QString &profileName, const ConfigSection &section, const QString &key);

    // Before a section's tree is written: moves its secrets to the store and blanks
    // their keys in the tree. Sets *keptInFile when a secret had to stay in the tree.
    static void storeSecrets(const QString &profileName, const ConfigSection &section, Opts *opts, bool *keptInFile);
    // After the sections were loaded from the file: a secret found in the file (an
    // older or fallback form) is moved to the store and blanked in the file; an empty
    // one is taken from the store, waiting at most waitBudgetMs() in all. Answers that
    // come later go to onLateSecret, unless `context` (in the application's thread) is gone.
    static void loadSecrets(const QString &profileName, const ConfigSections &sections, QObject *context,
                            const LateSecret &onLateSecret);
    static void removeSecrets(const QString &profileName, const ConfigSections &sections);

    // Restricts the settings file and logs that secrets stay in it.
    static void onSecretsKeptInFile();
};

} // namespace application_config_core_impl
