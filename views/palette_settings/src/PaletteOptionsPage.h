#pragma once

#include "OptionsPage.h"

class MButton;
class MCheckBox;
class PaletteConfig;

namespace palette_settings_impl {
class DisplayModeSettingsGroupBox;
}

// The "Palette" page: light, dark or system mode, and per mode the tint with its
// saturation and lightness. Saving writes the palette section; the main window
// recolours the application from it.
class PaletteOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit PaletteOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;

    MCheckBox *lightChoice() const { return m_lightChoice; }
    MCheckBox *darkChoice() const { return m_darkChoice; }
    MCheckBox *systemChoice() const { return m_systemChoice; }
    palette_settings_impl::DisplayModeSettingsGroupBox *lightSettings() const { return m_lightSettings; }
    palette_settings_impl::DisplayModeSettingsGroupBox *darkSettings() const { return m_darkSettings; }
    MButton *defaultButton() const { return m_defaultButton; }

private:
    void buildControls() override;
    void layoutControls();
    void loadDisplayModeSettingsFromConfig(const PaletteConfig &config);
    // The profile's palette section when it holds one, else the common one.
    const PaletteConfig &currentSection() const;

    MCheckBox *m_lightChoice = nullptr;
    MCheckBox *m_darkChoice = nullptr;
    MCheckBox *m_systemChoice = nullptr;
    palette_settings_impl::DisplayModeSettingsGroupBox *m_lightSettings = nullptr;
    palette_settings_impl::DisplayModeSettingsGroupBox *m_darkSettings = nullptr;
    MButton *m_defaultButton = nullptr;
};
