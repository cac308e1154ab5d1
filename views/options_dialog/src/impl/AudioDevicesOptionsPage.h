#pragma once

#include "OptionsPage.h"

class SelectAudioDevicesWidget;

namespace options_dialog_impl {

// The calls module's audio device selection of the profile, as an options page.
class AudioDevicesOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit AudioDevicesOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;

    SelectAudioDevicesWidget *devicesWidget() const { return m_widget; }

private:
    void buildControls() override;

    SelectAudioDevicesWidget *m_widget = nullptr;
};

} // namespace options_dialog_impl
