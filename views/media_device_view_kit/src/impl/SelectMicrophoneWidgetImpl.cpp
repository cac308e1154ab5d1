/*
 * Lets the user pick a microphone, set its gain and see its signal level. The watcher holds the
 * current device and the slider holds the gain; this widget keeps no copy of either. An input
 * tester for that device feeds the level display. It is made when the widget is shown, replaced
 * when the device changes and deleted on hiding, while gain changes go to the running tester.
 */
#include "impl/SelectMicrophoneWidgetImpl.h"

#include "impl/AudioDevicesBar.h"
#include "impl/Msg.h"
#include "impl/SignalLevelWidget.h"
#include "impl/VolumeSlider.h"

#include "audio_devices_monitor/AudioDevicesWatcher.h"
#include "audio_devices_test_kit/AudioInputTester.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace media_device_view_kit_impl {

// The true passed to the watcher selects microphones; the speaker selectors pass false.
SelectMicrophoneWidgetImpl::SelectMicrophoneWidgetImpl(QWidget *parent)
    : SelectMicrophoneWidget(parent)
    , m_watcher(AudioDevicesWatcher::createImpl(true, this))
    , m_title(new TitleLabel(2, this))
    , m_devicesBar(new AudioDevicesBar(m_watcher, this))
    , m_signalLevel(new SignalLevelWidget(this))
    , m_volume(new VolumeSlider(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_devicesBar);
    layout->addWidget(m_signalLevel);
    layout->addWidget(m_volume);
    connect(m_volume, &VolumeSlider::volumeChanged, this, &SelectMicrophoneWidgetImpl::onVolumeChanged);
    connect(m_watcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this, [this] {
        updateTitle();
        // Runs before the signal, so receivers of currentMicrophoneChanged find the tester for the
        // new device.
        recreateAudioInputTester();
        emit currentMicrophoneChanged();
    });
    updateTitle();
}

MediaDeviceInfo SelectMicrophoneWidgetImpl::currentMicrophone() const
{
    return m_watcher->currentAudioDevice();
}

void SelectMicrophoneWidgetImpl::setCurrentMicrophone(const MediaDeviceInfo &device)
{
    m_watcher->setPreferredAudioDevice(device);
}

double SelectMicrophoneWidgetImpl::microphoneGain() const
{
    return m_volume->volume();
}

void SelectMicrophoneWidgetImpl::setMicrophoneGain(double gain)
{
    // The slider is the only store of the gain; its volumeChanged signal leads to onVolumeChanged,
    // which updates the title and the tester.
    m_volume->setVolume(gain);
}

void SelectMicrophoneWidgetImpl::showEvent(QShowEvent *event)
{
    SelectMicrophoneWidget::showEvent(event);
    recreateAudioInputTester();
}

void SelectMicrophoneWidgetImpl::hideEvent(QHideEvent *event)
{
    SelectMicrophoneWidget::hideEvent(event);
    // Ends the test with the widget's visibility; the QPointer turns null, so onVolumeChanged then
    // skips the tester.
    delete m_tester.data();
}

// Leaves at most one tester: the old one is deleted first, and a new one is made only for a
// visible widget. A device change while hidden therefore starts nothing, and showEvent later picks
// up the device that is current then.
void SelectMicrophoneWidgetImpl::recreateAudioInputTester()
{
    if (m_tester)
        delete m_tester.data();
    else if (!isVisible())
        return;
    if (!isVisible())
        return;
    m_tester = new AudioInputTester(m_watcher->currentAudioDevice(), this);
    // A new tester doesn't know the slider, so it gets the gain before it starts.
    m_tester->setVolume(m_volume->volume());
    connect(m_tester, &AudioInputTester::signalLevelChanged, m_signalLevel, &SignalLevelWidget::setValue);
    m_tester->start();
}

void SelectMicrophoneWidgetImpl::updateTitle()
{
    // Gives the translated word, " - " and the slider's percent text, so it has to run again
    // whenever the volume changes.
    m_title->setText(Msg::microphone() + QStringLiteral(" - ") + m_volume->volumeInFormattedPercent());
}

void SelectMicrophoneWidgetImpl::onVolumeChanged()
{
    updateTitle();
    if (m_tester)
        m_tester->setVolume(m_volume->volume());
    // Emitted last, when the title and the tester already have the new gain.
    emit microphoneGainChanged();
}

} // namespace media_device_view_kit_impl
