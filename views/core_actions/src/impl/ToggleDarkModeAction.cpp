/*
 * Switches the palette in the global configuration and offers the opposite mode as text and icon.
 * A trigger just saves; the look follows through configUpdated, so the actions of other profiles
 * change along with the one triggered.
 */
#include "impl/ToggleDarkModeAction.h"

#include "impl/Msg.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/PaletteConfig.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

ToggleDarkModeAction::ToggleDarkModeAction(QObject *parent)
    : MAction(parent)
{
    connect(this, &QAction::triggered, this, &ToggleDarkModeAction::onTriggered);
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &ToggleDarkModeAction::onConfigUpdated);
    adjust();
}

void ToggleDarkModeAction::adjust()
{
    // With dark mode stored, the action offers light mode and shows a sun.
    const bool isDarkMode = PaletteConfig::getFrom(ApplicationConfig::global()).m_isDarkMode;
    setText(isDarkMode ? Msg::lightMode() : Msg::darkMode());
    setSvgIcon(isDarkMode ? Glyphs::sun() : Glyphs::crescent());
}

void ToggleDarkModeAction::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    if (PaletteConfig::getFrom(event.oldConfigSections()).m_isDarkMode
        != PaletteConfig::getFrom(event.newConfigSections()).m_isDarkMode) {
        adjust();
    }
}

void ToggleDarkModeAction::onTriggered()
{
    PaletteConfig config = PaletteConfig::getFrom(ApplicationConfig::global());
    // A choice by hand ends the use of the system mode, in the same save as the flip.
    config.setUseSystemMode(false);
    config.m_isDarkMode = !config.m_isDarkMode;
    config.saveTo(ApplicationConfig::global());
}

} // namespace core_actions_impl
