/*
 * Lets the user pick the speaker for voice, set its volume and play a test sound while the signal
 * level is shown. The watcher holds the current device and the slider holds the volume. An output
 * tester links them: it gets both, plays the sound when the button is clicked and reports the
 * level to the display. It lives only from showing to hiding and is replaced on each device
 * change, so its connections are made anew each time.
 */
#include "impl/SelectVoiceSpeakerWidgetImpl.h"

#include "impl/AudioDevicesBar.h"
#include "impl/Msg.h"
#include "impl/SignalLevelWidget.h"
#include "impl/VolumeSlider.h"

#include "audio_devices_monitor/AudioDevicesWatcher.h"
#include "audio_devices_test_kit/AudioOutputTester.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace media_device_view_kit_impl {

SelectVoiceSpeakerWidgetImpl::SelectVoiceSpeakerWidgetImpl(QWidget *parent)
    : SelectVoiceSpeakerWidget(parent)
    , m_watcher(AudioDevicesWatcher::createImpl(false, this))
    , m_testButton(new MButton(this))
    , m_title(new TitleLabel(2, this))
    , m_devicesBar(new AudioDevicesBar(m_watcher, this))
    , m_signalLevel(new SignalLevelWidget(this))
    , m_volume(new VolumeSlider(this))
{
    m_testButton->setIcon(Glyphs::speaker());
    m_testButton->setStyle(MButtonStyleLight::global());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    auto *row = new QHBoxLayout();
    row->addWidget(m_devicesBar, 1);
    row->addWidget(m_testButton);
    layout->addLayout(row);
    layout->addWidget(m_signalLevel);
    layout->addWidget(m_volume);
    connect(m_volume, &VolumeSlider::volumeChanged, this, &SelectVoiceSpeakerWidgetImpl::onVolumeChanged);
    connect(m_watcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this, [this] {
        updateTitle();
        // Comes before the signal, so receivers of currentVoiceSpeakerChanged find the tester for
        // the new device.
        recreateAudioOutputTester();
        emit currentVoiceSpeakerChanged();
    });
    // Sets the first title, since no volume or device signal has reached this widget yet.
    updateTitle();
}

double SelectVoiceSpeakerWidgetImpl::voiceSpeakerVolume() const
{
    return m_volume->volume();
}

void SelectVoiceSpeakerWidgetImpl::setVoiceSpeakerVolume(double volume)
{
    // The volume is stored in the slider alone; title and tester follow through its volumeChanged
    // signal.
    m_volume->setVolume(volume);
}

MediaDeviceInfo SelectVoiceSpeakerWidgetImpl::currentVoiceSpeaker() const
{
    return m_watcher->currentAudioDevice();
}

void SelectVoiceSpeakerWidgetImpl::setCurrentVoiceSpeaker(const MediaDeviceInfo &device)
{
    // Only states a wish. The watcher settles the current device and reports a change through its
    // signal, which then replaces the tester.
    m_watcher->setPreferredAudioDevice(device);
}

void SelectVoiceSpeakerWidgetImpl::showEvent(QShowEvent *event)
{
    SelectVoiceSpeakerWidget::showEvent(event);
    recreateAudioOutputTester();
}

void SelectVoiceSpeakerWidgetImpl::hideEvent(QHideEvent *event)
{
    SelectVoiceSpeakerWidget::hideEvent(event);
    // Also cuts the test button off, because its click is connected to the tester itself and Qt
    // drops the connections of a deleted object.
    delete m_tester.data();
}

// Deletes the old tester before making the next, so after three device changes there is still one
// tester and one click plays one sound. While the widget is hidden it stops after the deletion,
// and showEvent makes the next tester.
void SelectVoiceSpeakerWidgetImpl::recreateAudioOutputTester()
{
    if (m_tester)
        delete m_tester.data();
    if (!isVisible())
        return;
    m_tester = new AudioOutputTester(m_watcher->currentAudioDevice(), this);
    // Set before start, so the tester begins at the slider's volume.
    m_tester->setVolume(m_volume->volume());
    // The receiver is the tester, not this widget, so the connection ends with that tester and
    // doesn't pile up.
    connect(m_testButton, &QAbstractButton::clicked, m_tester, &AudioOutputTester::playTestSound);
    connect(m_tester, &AudioOutputTester::signalLevelChanged, m_signalLevel, &SignalLevelWidget::setValue);
    m_tester->start();
}

void SelectVoiceSpeakerWidgetImpl::updateTitle()
{
    m_title->setText(Msg::speaker() + QStringLiteral(" - ") + m_volume->volumeInFormattedPercent());
}

void SelectVoiceSpeakerWidgetImpl::onVolumeChanged()
{
    updateTitle();
    // There is no tester while the widget is hidden; the volume stays in the slider and the next
    // tester takes it from there.
    if (m_tester)
        m_tester->setVolume(m_volume->volume());
    emit voiceSpeakerVolumeChanged();
}

} // namespace media_device_view_kit_impl
