/*
 * Turns a palette section into control states and back, with the controls themselves holding the
 * pending edits until save(). load() and save() both choose their section through the same test,
 * so a profile that holds its own palette section is read and written there, and the application
 * config is used otherwise. Changes in the mode choices go through watchForChange(), and those in
 * the two group boxes arrive as changed() signals at onOptionChanged(). buildControls() has to run
 * before load() or save(), because both use the control pointers without a null check.
 */
#include "PaletteOptionsPage.h"

#include "impl/DisplayModeSettingsGroupBox.h"
#include "impl/Msg.h"
#include "impl/Resources.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/PaletteConfig.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "system_theme/SystemThemeWatcher.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/layout/HSpacerItem.h"

#include <QBoxLayout>

using palette_settings_impl::DisplayModeSettingsGroupBox;
using palette_settings_impl::Msg;

PaletteOptionsPage::PaletteOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(Msg::palette());
    setIcon(palette_settings_impl::Resources::global().m_settingsIcon);
    buildNowOrWhenShown();
}

// Until this has run the control pointers, and so the results of the public accessors, are null.
void PaletteOptionsPage::buildControls()
{
    m_lightChoice = new MCheckBox(MCheckBox::RadioButton, Msg::light(), this);
    m_darkChoice = new MCheckBox(MCheckBox::RadioButton, Msg::dark(), this);
    m_systemChoice = new MCheckBox(MCheckBox::RadioButton, Msg::system(), this);
    m_lightSettings = new DisplayModeSettingsGroupBox(false, this);
    m_darkSettings = new DisplayModeSettingsGroupBox(true, this);
    m_defaultButton = new MButton(TrCommon::Default(), this);
    m_systemChoice->setVisible(SystemThemeWatcher::isWatcherSupported());
    m_defaultButton->setStyle(MButtonStyleBase::global());
    layoutControls();

    watchForChange({m_lightChoice, m_darkChoice, m_systemChoice});
    connect(m_lightSettings, &DisplayModeSettingsGroupBox::changed, this, &OptionsPage::onOptionChanged);
    connect(m_darkSettings, &DisplayModeSettingsGroupBox::changed, this, &OptionsPage::onOptionChanged);
    // A default-constructed PaletteConfig supplies the tints, saturations and lightnesses, while
    // the mode choice stays as it is. To reset the mode as well, load(true) is needed.
    connect(m_defaultButton, &QAbstractButton::clicked, this,
            [this] { loadDisplayModeSettingsFromConfig(PaletteConfig()); });
}

void PaletteOptionsPage::layoutControls()
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalY(20));

    auto *modeBox = new MGroupBox(Msg::display_mode() + QLatin1Char(':'), this);
    auto *modes = new QHBoxLayout(modeBox);
    modes->setContentsMargins(dpi.dipToLogicalMargins(0, 4, 0, 0));
    modes->setSpacing(0);
    for (MCheckBox *choice : {m_lightChoice, m_darkChoice, m_systemChoice}) {
        // Moves the choice from the page into modeBox, because a layout manages children of the
        // widget it is installed on.
        choice->setParent(modeBox);
        // Puts a gap in front of the second and third choice but not the first, so the row starts
        // flush with the left edge.
        if (choice != m_lightChoice)
            modes->addItem(new HSpacerItem(dpi.dipToLogicalX(6), modes));
        modes->addWidget(choice);
    }
    // Set again after the move into modeBox, since QWidget::setParent() can change a widget's
    // visibility state.
    m_systemChoice->setVisible(SystemThemeWatcher::isWatcherSupported());
    modes->addStretch(1);

    layout->addWidget(modeBox);
    layout->addWidget(m_lightSettings);
    layout->addWidget(m_darkSettings);
    // Left alignment keeps the button at its own width instead of stretching it across the page.
    layout->addWidget(m_defaultButton, 0, Qt::AlignLeft);
}

// Looks the section up by class name before asking the profile for it. A null profile, or one
// without the section, leads to the application config. The result is a reference to configuration
// data, so save() edits a copy.
const PaletteConfig &PaletteOptionsPage::currentSection() const
{
    const Profile *owner = profile();
    if (owner && owner->configSections().findConfigSectionByClassName(PaletteConfig::ClassName))
        return PaletteConfig::getFrom(owner);
    return PaletteConfig::getFrom(ApplicationConfig::global());
}

// System mode takes precedence: with m_useSystemMode and m_isDarkMode both true, the system choice
// is checked. The setters raise the same signals as user edits, so loading a differing slider
// value also reaches onOptionChanged().
void PaletteOptionsPage::load(bool fromDefaults)
{
    const PaletteConfig &section = fromDefaults ? PaletteConfig::getDefault() : currentSection();
    if (section.m_useSystemMode)
        m_systemChoice->setChecked(true);
    else if (section.m_isDarkMode)
        m_darkChoice->setChecked(true);
    else
        m_lightChoice->setChecked(true);
    loadDisplayModeSettingsFromConfig(section);
}

// Leaves the mode choices alone, which is what lets load() and the Default button share it.
void PaletteOptionsPage::loadDisplayModeSettingsFromConfig(const PaletteConfig &config)
{
    m_lightSettings->setTintColor(config.m_tintColorLight);
    m_lightSettings->setSaturation(config.m_saturationLight);
    m_lightSettings->setLightness(config.m_lightnessLight);
    m_darkSettings->setTintColor(config.m_tintColorDark);
    m_darkSettings->setSaturation(config.m_saturationDark);
    m_darkSettings->setLightness(config.m_lightnessDark);
}

void PaletteOptionsPage::save()
{
    // Starting from a copy of the current section keeps the stored value of any field this page
    // has no control for.
    PaletteConfig section = currentSection();
    // Must come before the next statement, which reads m_useSystemMode back from the section.
    section.setUseSystemMode(m_systemChoice->isChecked());
    // In system mode the stored flag is a snapshot of the system theme at the moment of saving,
    // not the state of the dark choice.
    section.m_isDarkMode = section.m_useSystemMode ? SystemThemeWatcher::globalInstance()->isDarkTheme()
                                                   : m_darkChoice->isChecked();
    section.m_tintColorLight = m_lightSettings->tintColor();
    section.m_saturationLight = m_lightSettings->saturation();
    section.m_lightnessLight = m_lightSettings->lightness();
    section.m_tintColorDark = m_darkSettings->tintColor();
    section.m_saturationDark = m_darkSettings->saturation();
    section.m_lightnessDark = m_darkSettings->lightness();
    Profile *owner = profile();
    // Repeats the test in currentSection(), so the section goes back to the place it was read
    // from. Change the two together.
    if (owner && owner->configSections().findConfigSectionByClassName(PaletteConfig::ClassName))
        section.saveTo(owner);
    else
        section.saveTo(ApplicationConfig::global());
}
