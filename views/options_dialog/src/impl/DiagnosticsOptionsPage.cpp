/*
 * Edits the logger configuration and the three echo switches, which live together in one
 * DiagnosticsConfig section of the global configuration. buildControls() creates the controls,
 * connects them for change tracking and lays them out. load() and save() translate between the
 * controls and the section, with the logger settings travelling as a hex string. No profile is
 * involved, so neither method needs to check for one.
 */
#include "impl/DiagnosticsOptionsPage.h"

#include "impl/Msg.h"

#include "application_config/ApplicationConfig.h"
#include "application_logger/ApplicationLoggerConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "logger_widgets/ApplicationLoggerSettingsWidget.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"

#include <QVBoxLayout>

namespace options_dialog_impl {

DiagnosticsOptionsPage::DiagnosticsOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(Msg::diagnostics());
    setIcon(Glyphs::bug());
    buildNowOrWhenShown();
}

void DiagnosticsOptionsPage::buildControls()
{
    m_loggerSettings = new ApplicationLoggerSettingsWidget(this);
    m_echoTitle = new TitleLabel(1, Msg::echo_settings(), this);
    m_voiceEcho = new MCheckBox(Msg::voice_echo(), this);
    m_screenSharingEcho = new MCheckBox(Msg::screen_sharing_echo(), this);
    m_videoEcho = new MCheckBox(Msg::video_echo(), this);
    connectControls();
    layoutControls();
}

void DiagnosticsOptionsPage::connectControls()
{
    // The logger widget reports edits through a signal of its own, so it is connected directly,
    // while the check boxes go through watchForChange().
    connect(m_loggerSettings, &ApplicationLoggerSettingsWidget::changed, this, &OptionsPage::onOptionChanged);
    watchForChange({m_voiceEcho, m_screenSharingEcho, m_videoEcho});
}

void DiagnosticsOptionsPage::layoutControls()
{
    // A QWidget accepts a new layout only when it has none, so an existing one is removed first.
    // Deleting a null layout does nothing, and the widgets a layout managed are not deleted with
    // it.
    delete layout();
    const DpiInfo dpi(this);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_loggerSettings);
    page->addSpacing(dpi.dipToLogicalY(20));
    page->addWidget(m_echoTitle);
    auto *echoes = new QVBoxLayout;
    echoes->setSpacing(dpi.dipToLogicalY(4));
    echoes->addWidget(m_voiceEcho);
    echoes->addWidget(m_screenSharingEcho);
    echoes->addWidget(m_videoEcho);
    echoes->addStretch(1);
    page->addLayout(echoes);
    page->addStretch(1);
}

void DiagnosticsOptionsPage::load(bool fromDefaults)
{
    const DiagnosticsConfig &config =
        fromDefaults ? DiagnosticsConfig::getDefault() : DiagnosticsConfig::getFrom(ApplicationConfig::global());
    // The logger settings are stored as text, so they have to be parsed before the widget can show
    // them; the result can be null.
    ApplicationLoggerConfig logger = ApplicationLoggerConfig::fromHex(config.applicationLoggerConfig());
    // Nothing valid stored: the shell applies (and stores) the quiet configuration, so
    // that is what the page shows and what saving keeps.
    if (logger.isNull())
        logger = ApplicationLoggerConfig::quietConfiguration();
    m_loggerSettings->loadFromConfig(logger);
    m_voiceEcho->setChecked(config.isVoiceEchoEnabled());
    m_screenSharingEcho->setChecked(config.isScreenSharingEchoEnabled());
    m_videoEcho->setChecked(config.isVideoEchoEnabled());
}

void DiagnosticsOptionsPage::save()
{
    // Starting from a copy of the stored section keeps any of its values that this page does not
    // set.
    DiagnosticsConfig config = DiagnosticsConfig::getFrom(ApplicationConfig::global());
    config.setApplicationLoggerConfig(m_loggerSettings->toConfig().toHex());
    config.setVoiceEchoEnabled(m_voiceEcho->isChecked());
    config.setScreenSharingEchoEnabled(m_screenSharingEcho->isChecked());
    config.setVideoEchoEnabled(m_videoEcho->isChecked());
    config.saveTo(ApplicationConfig::global());
}

} // namespace options_dialog_impl
