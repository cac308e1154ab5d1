// The audio device and camera pages host the calls module's selection widgets over a
// private PulseAudio daemon: a user's choice marks the page, Apply writes the edited
// profile's section only, and loads (defaults included) mark nothing.
#include "OptionsDialogFixture.h"

#include "SelectAudioDevicesWidget.h"
#include "SelectCameraDeviceWidget.h"
#include "SelectMicrophoneWidget.h"
#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/CameraConfig.h"
#include "impl/AudioDevicesOptionsPage.h"
#include "impl/CameraDeviceOptionsPage.h"
#include "misc/MediaDeviceInfo.h"

namespace {

using namespace options_dialog_impl;
using namespace options_dialog_test;
using testkit::PulseAudioDaemon;

// Gives every test a running PulseAudio daemon of its own, so the device lists do not depend on
// the machine's hardware.
class DevicePagesTest : public OptionsDialogFixture
{
protected:
    void SetUp() override
    {
        OptionsDialogFixture::SetUp();
        // A failed assertion in SetUp() keeps the test body from running, so a daemon that did not
        // start is reported once with its own error text.
        ASSERT_TRUE(m_pulse.start()) << m_pulse.errorString().toStdString();
    }
};

// Follows one choice through its states: unmarked page, marked page, stored value, restored
// defaults, marked again.
TEST_F(DevicePagesTest, AChosenMicrophoneMarksThePageAndApplyWritesTheEditedProfileOnly)
{
    // Built from the daemon's own name and description, so it equals the entry that the widget
    // offers.
    const MediaDeviceInfo microphone(PulseAudioDaemon::Microphone, PulseAudioDaemon::MicrophoneDescription);
    OmbrixOptionsWidget *widget = open(m_work);
    auto *audio = page<AudioDevicesOptionsPage>(widget);
    auto *camera = page<CameraDeviceOptionsPage>(widget);
    EXPECT_EQ(audio->title(), QStringLiteral("Audio Devices"));
    EXPECT_EQ(camera->title(), QStringLiteral("Camera"));
    EXPECT_EQ(audio->devicesWidget()->parentWidget(), audio);
    EXPECT_FALSE(audio->hasUnsavedChanges());

    audio->devicesWidget()->microphone()->setCurrentMicrophone(microphone);
    EXPECT_TRUE(audio->hasUnsavedChanges());
    // Marking the page and storing the value are separate; until Apply the profile still has the
    // default device.
    EXPECT_TRUE(AudioDevicesConfig::getFrom(m_work).audioInputDevice().isDefault()) << "nothing stored before Apply";
    apply(widget);
    EXPECT_EQ(AudioDevicesConfig::getFrom(m_work).audioInputDevice(), microphone);
    // The second profile must keep its default, which shows that the write went only to the
    // profile being edited.
    EXPECT_TRUE(AudioDevicesConfig::getFrom(m_home).audioInputDevice().isDefault());
    EXPECT_EQ(stored("profile/work/audio-devices/m_audioInputDeviceId"), QString::fromLatin1(PulseAudioDaemon::Microphone));

    // Restoring the defaults reloads silently; the next user change counts again.
    restoreDefaults(audio);
    EXPECT_TRUE(audio->devicesWidget()->microphone()->currentMicrophone().isDefault());
    EXPECT_FALSE(audio->hasUnsavedChanges());
    // The same microphone counts as a change again, so the silent reload has not left change
    // tracking switched off.
    audio->devicesWidget()->microphone()->setCurrentMicrophone(microphone);
    EXPECT_TRUE(audio->hasUnsavedChanges());
}

// Saves the section past the open page, which must take over the new value without treating it as
// an edit by the user.
TEST_F(DevicePagesTest, AChangeStoredElsewhereReloadsThePageWithoutMarkingIt)
{
    const MediaDeviceInfo microphone(PulseAudioDaemon::Microphone, PulseAudioDaemon::MicrophoneDescription);
    OmbrixOptionsWidget *widget = open(m_work);
    auto *audio = page<AudioDevicesOptionsPage>(widget);
    AudioDevicesConfig devices = AudioDevicesConfig::getFrom(m_work);
    devices.setAudioInputDevice(microphone);
    devices.saveTo(m_work);
    // The reload may arrive later than saveTo() returns, so the test waits for the widget to show
    // the device.
    ASSERT_TRUE(testkit::waitUntil([&] { return audio->devicesWidget()->microphone()->currentMicrophone() == microphone; }));
    // One more turn lets a late change signal arrive; without it the check below could pass too
    // early.
    waitForTurn();
    EXPECT_FALSE(audio->hasUnsavedChanges());
}

} // namespace
