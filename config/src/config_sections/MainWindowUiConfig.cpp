/*
 * Stores the profile tab order and the current tab through a two-entry field table, which loading,
 * saving and comparing share.
 */
#include "config_sections/MainWindowUiConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString MainWindowUiConfig::ClassName = QStringLiteral("MainWindowUiConfig");

const auto &MainWindowUiConfig::fields()
{
    using namespace config_section_fields;
    static const auto table = std::make_tuple(
        field("m_profileTabOrder", &MainWindowUiConfig::m_profileTabOrder, QStringList()),
        field("m_currentProfileTab", &MainWindowUiConfig::m_currentProfileTab, QString()));
    return table;
}

MainWindowUiConfig::MainWindowUiConfig()
    : TypedConfigSection(QStringLiteral("main-window-ui"))
{
    // The members have no initialisers; this read of an empty Opts gives them their first values,
    // an empty order and an empty current tab.
    fromOpts(Opts());
}

Opts MainWindowUiConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void MainWindowUiConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool MainWindowUiConfig::operator==(const MainWindowUiConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
