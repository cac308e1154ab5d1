/*
 * Derives one tone from the palette section and sets it as the dark or light colours of the global
 * palette. The constructor does this once, and configUpdated repeats it when the section differs
 * between the old and new config.
 */
#include "PaletteConfigWatcher.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "color/HslFilter.h"
#include "config_sections/PaletteConfig.h"
#include "palette/MPalette.h"

PaletteConfigWatcher::PaletteConfigWatcher(QObject *parent)
    : QObject(parent)
{
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &PaletteConfigWatcher::onConfigUpdated);
    // The signal reports later updates only, so the stored settings are applied here first.
    updateMPaletteFromConfig();
}

void PaletteConfigWatcher::updateMPaletteFromConfig()
{
    const PaletteConfig &config = PaletteConfig::getFrom(ApplicationConfig::global());
    const bool isDark = config.m_isDarkMode;
    // Saturation, lightness and tint must all come from the same mode; the first filter argument
    // stays 0 in both.
    const HslFilter filter(0, isDark ? config.m_saturationDark : config.m_saturationLight,
                           isDark ? config.m_lightnessDark : config.m_lightnessLight, QColor());
    const QColor tone = filter.apply(isDark ? config.m_tintColorDark : config.m_tintColorLight);
    if (isDark)
        MPalette::global()->setDarkColors(tone);
    else
        MPalette::global()->setLightColors(tone);
}

void PaletteConfigWatcher::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // The sections are compared as a whole, so a changed field that does not enter the tone also
    // sets the palette again.
    if (PaletteConfig::getFrom(event.oldConfigSections()) != PaletteConfig::getFrom(event.newConfigSections()))
        updateMPaletteFromConfig();
}
