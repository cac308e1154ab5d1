/*
 * Ties three device pickers to the audio section of a profile, in both directions. A profile
 * update that touches the relevant sections refills the pickers, and a change in a picker goes to
 * onChanged(), which saves if saving on change is enabled and then emits editedByUser(). The
 * m_loading flag keeps the directions apart: change signals raised while load() fills the pickers
 * are ignored, so loading neither writes back to the profile nor counts as an edit.
 */
#include "SelectAudioDevicesWidget.h"

#include "impl/Msg.h"

#include "SelectMicrophoneWidget.h"
#include "SelectNotificationSpeakerWidget.h"
#include "SelectVoiceSpeakerWidget.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/CameraConfig.h"
#include "dpi/DpiInfo.h"

#include <QBoxLayout>

using intercom_view_kit_impl::Msg;

QString SelectAudioDevicesWidget::titleText()
{
    return Msg::audio_devices();
}

SelectAudioDevicesWidget::SelectAudioDevicesWidget(Profile *profile, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_voiceSpeaker(SelectVoiceSpeakerWidget::createImpl(this))
    , m_microphone(SelectMicrophoneWidget::createImpl(this))
    , m_notificationSpeaker(SelectNotificationSpeakerWidget::createImpl(this))
{
    setWindowTitle(titleText());
    connect(profile, &Profile::profileUpdated, this, &SelectAudioDevicesWidget::onProfileUpdated);
    connect(m_voiceSpeaker, &SelectVoiceSpeakerWidget::currentVoiceSpeakerChanged, this,
            &SelectAudioDevicesWidget::onChanged);
    connect(m_voiceSpeaker, &SelectVoiceSpeakerWidget::voiceSpeakerVolumeChanged, this,
            &SelectAudioDevicesWidget::onChanged);
    connect(m_microphone, &SelectMicrophoneWidget::currentMicrophoneChanged, this,
            &SelectAudioDevicesWidget::onChanged);
    connect(m_microphone, &SelectMicrophoneWidget::microphoneGainChanged, this, &SelectAudioDevicesWidget::onChanged);
    connect(m_notificationSpeaker, &SelectNotificationSpeakerWidget::currentNotificationSpeakerChanged, this,
            &SelectAudioDevicesWidget::onChanged);
    relayout();
    // The connections already exist at this point, so signals from this first fill do reach
    // onChanged(), where m_loading stops them.
    load(false);
}

void SelectAudioDevicesWidget::load(bool fromDefaults)
{
    m_loading = true;
    loadFrom(fromDefaults ? AudioDevicesConfig::getDefault() : AudioDevicesConfig::getFrom(m_profile));
    m_loading = false;
}

void SelectAudioDevicesWidget::save()
{
    // Starts from the stored section, so that whatever saveTo() does not set keeps its stored
    // value.
    AudioDevicesConfig config = AudioDevicesConfig::getFrom(m_profile);
    saveTo(&config);
    config.saveTo(m_profile);
}

// Does not set m_loading itself: after a direct call, change signals from the pickers pass through
// onChanged() as if the user had made them.
void SelectAudioDevicesWidget::loadFrom(const AudioDevicesConfig &config)
{
    m_voiceSpeaker->setCurrentVoiceSpeaker(config.audioOutputDevice());
    m_voiceSpeaker->setVoiceSpeakerVolume(config.audioOutputDeviceVolume());
    m_microphone->setCurrentMicrophone(config.audioInputDevice());
    m_microphone->setMicrophoneGain(config.audioInputDeviceVolume());
    m_notificationSpeaker->setCurrentNotificationSpeaker(config.ringingDevice());
}

void SelectAudioDevicesWidget::saveTo(AudioDevicesConfig *config) const
{
    config->setAudioOutputDevice(m_voiceSpeaker->currentVoiceSpeaker());
    config->setAudioOutputDeviceVolume(m_voiceSpeaker->voiceSpeakerVolume());
    config->setAudioInputDevice(m_microphone->currentMicrophone());
    config->setAudioInputDeviceVolume(m_microphone->microphoneGain());
    config->setRingingDevice(m_notificationSpeaker->currentNotificationSpeaker());
}

void SelectAudioDevicesWidget::onChanged()
{
    if (m_loading)
        return;
    // Saving comes before the signal, so listeners run after the profile has been given the new
    // values. With saving on change off, the choice stays in the pickers until someone calls
    // save().
    if (m_saveOnChange)
        save();
    emit editedByUser();
}

void SelectAudioDevicesWidget::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // The old and new sections are compared because a reload overwrites choices not yet saved; a
    // change elsewhere in the profile must not cause that. A camera change reloads as well, though
    // the values filled in come from the audio section.
    if (AudioDevicesConfig::getFrom(event.oldConfigSections()) != AudioDevicesConfig::getFrom(event.newConfigSections())
        || CameraConfig::getFrom(event.oldConfigSections()) != CameraConfig::getFrom(event.newConfigSections()))
        load(false);
}

void SelectAudioDevicesWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void SelectAudioDevicesWidget::relayout()
{
    // A widget accepts one layout at a time, so the old one must go before the new one is
    // installed. Deleting a layout leaves its widgets alive, and the pickers are simply added
    // again.
    delete layout();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout stores the converted number, so resizeEvent() rebuilds it to convert the 10 dip
    // afresh.
    layout->setSpacing(DpiInfo(this).dipToLogicalX(10));
    layout->addWidget(m_voiceSpeaker);
    layout->addWidget(m_microphone);
    layout->addWidget(m_notificationSpeaker);
    layout->addStretch(1);
}
