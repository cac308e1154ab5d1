/*
 * Ties each section to a settings key and moves its options through OptsUtil. One QSettings object
 * serves a whole load or save, so the sections of a save are synced and checked together at the
 * end.
 */
#include "application_config/impl/ConfigSectionUtil.h"

#include "application_config/ConfigSection.h"
#include "application_config/impl/OptsUtil.h"

#include <QDir>
#include <QSettings>

namespace application_config_core_impl {

QString ConfigSectionUtil::sectionKey(const QString &prefix, const ConfigSection &section)
{
    // Prefix "profile/a" and sub-key "x" give "profile/a/x"; cleanPath removes doubled and
    // trailing slashes from the prefix.
    return QDir::cleanPath(prefix) + QLatin1Char('/') + section.subKey();
}

void ConfigSectionUtil::load(const QString &prefix, ConfigSections *sections)
{
    QSettings settings;
    for (ConfigSection *section : sections->sections())
        section->fromOpts(OptsUtil::read(sectionKey(prefix, *section), &settings));
}

bool ConfigSectionUtil::save(const QString &prefix, const ConfigSections &sections, const BeforeWrite &beforeWrite)
{
    QSettings settings;
    for (const ConfigSection *section : sections.sections()) {
        Opts opts = section->toOpts();
        if (beforeWrite)
            beforeWrite(*section, &opts, &settings);
        OptsUtil::write(sectionKey(prefix, *section), opts, &settings);
    }
    return OptsUtil::syncAndCheck(&settings);
}

} // namespace application_config_core_impl
