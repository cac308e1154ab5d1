/*
 * Declares the diagnostics page, whose controls are created in buildControls() and not in the
 * constructor's own code, so the pointers begin as null.
 */
#pragma once

#include "OptionsPage.h"

// Only pointers to these types appear here, so the full headers are needed just where the members
// are used.
class ApplicationLoggerSettingsWidget;
class MCheckBox;
class TitleLabel;

namespace options_dialog_impl {

// The application logger's settings and the three echo switches of media tests; the
// common "diagnostics" section.
class DiagnosticsOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit DiagnosticsOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;

    // This and the accessors below return null until buildControls() has run.
    ApplicationLoggerSettingsWidget *loggerSettings() const { return m_loggerSettings; }
    MCheckBox *voiceEchoBox() const { return m_voiceEcho; }
    MCheckBox *screenSharingEchoBox() const { return m_screenSharingEcho; }
    MCheckBox *videoEchoBox() const { return m_videoEcho; }

private:
    void buildControls() override;
    void connectControls();
    void layoutControls();

    ApplicationLoggerSettingsWidget *m_loggerSettings = nullptr;
    TitleLabel *m_echoTitle = nullptr;
    MCheckBox *m_voiceEcho = nullptr;
    MCheckBox *m_screenSharingEcho = nullptr;
    MCheckBox *m_videoEcho = nullptr;
};

} // namespace options_dialog_impl
