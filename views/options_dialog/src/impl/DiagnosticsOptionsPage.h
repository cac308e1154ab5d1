#pragma once

#include "OptionsPage.h"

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

    ApplicationLoggerSettingsWidget *loggerSettings() const { return m_loggerSettings; }
    MCheckBox *voiceEchoBox() const { return m_voiceEcho; }
    MCheckBox *screenSharingEchoBox() const { return m_screenSharingEcho; }
    MCheckBox *videoEchoBox() const { return m_videoEcho; }

private:
    void connectControls();
    void layoutControls();

    ApplicationLoggerSettingsWidget *m_loggerSettings;
    TitleLabel *m_echoTitle;
    MCheckBox *m_voiceEcho;
    MCheckBox *m_screenSharingEcho;
    MCheckBox *m_videoEcho;
};

} // namespace options_dialog_impl
