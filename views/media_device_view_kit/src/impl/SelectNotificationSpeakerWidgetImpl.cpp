/*
 * Lets the user pick the speaker for notification sounds and try it with a button. The watcher
 * holds the current device, and the bar shows and changes it. Unlike a selector with a running
 * tester, this one plays a single compiled-in sound on request, so it has nothing to start or stop
 * when it is shown or hidden.
 */
#include "impl/SelectNotificationSpeakerWidgetImpl.h"

#include "impl/AudioDevicesBar.h"
#include "impl/Msg.h"
#include "impl/Resources.h"

#include "audio_devices/SoundEffectPlayer.h"
#include "audio_devices_monitor/AudioDevicesWatcher.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace media_device_view_kit_impl {

SelectNotificationSpeakerWidgetImpl::SelectNotificationSpeakerWidgetImpl(QWidget *parent)
    : SelectNotificationSpeakerWidget(parent)
    , m_watcher(AudioDevicesWatcher::createImpl(false, this))
    , m_title(new TitleLabel(2, Msg::notification(), this))
    , m_devicesBar(new AudioDevicesBar(m_watcher, this))
    , m_testButton(new MButton(this))
{
    m_testButton->setIcon(Glyphs::speaker());
    m_testButton->setStyle(MButtonStyleLight::global());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    auto *row = new QHBoxLayout();
    // The stretch factor gives the bar the spare width, and the button keeps its own size at the
    // end of the row.
    row->addWidget(m_devicesBar, 1);
    row->addWidget(m_testButton);
    layout->addLayout(row);
    connect(m_testButton, &QAbstractButton::clicked, this, [this] {
        // The device is read at the click, so the sound goes to the speaker that is current then.
        // The volume is fixed at 1.0 because this selector has no slider.
        SoundEffectPlayer::play(Resources::testSoundResourceName(), m_watcher->currentAudioDevice(), 1.0);
    });
    // Signal to signal: the watcher's change is passed on directly, as there is no other state to
    // update first.
    connect(m_watcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this,
            &SelectNotificationSpeakerWidget::currentNotificationSpeakerChanged);
}

MediaDeviceInfo SelectNotificationSpeakerWidgetImpl::currentNotificationSpeaker() const
{
    return m_watcher->currentAudioDevice();
}

void SelectNotificationSpeakerWidgetImpl::setCurrentNotificationSpeaker(const MediaDeviceInfo &device)
{
    // Sets a preference; the watcher decides which device is current, and
    // currentNotificationSpeaker returns that one.
    m_watcher->setPreferredAudioDevice(device);
}

} // namespace media_device_view_kit_impl
