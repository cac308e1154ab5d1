#pragma once

#include "application_config/ConfigSections.h"

#include <functional>

class ConfigSection;
class Opts;
class QSettings;

namespace application_config_core_impl {

// Loads and saves a set of sections, each under the prefix and its sub-key.
class ConfigSectionUtil
{
public:
    // Called with each section's tree before it is written; may change the tree.
    using BeforeWrite = std::function<void(const ConfigSection &section, Opts *opts, QSettings *settings)>;

    static QString sectionKey(const QString &prefix, const ConfigSection &section);
    static void load(const QString &prefix, ConfigSections *sections);
    // False, after a critical log, when the settings file could not be written.
    static bool save(const QString &prefix, const ConfigSections &sections, const BeforeWrite &beforeWrite = {});
};

} // namespace application_config_core_impl
