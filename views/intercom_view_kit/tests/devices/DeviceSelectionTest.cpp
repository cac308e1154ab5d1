// The device selection of a profile over a private PulseAudio daemon: the panels follow
// the daemon's devices, the popup stores every change in the settings file, and changes
// stored elsewhere show at once.
#include "SelectAudioDevicesWidget.h"
#include "SelectCameraDeviceWidget.h"
#include "impl/SelectAudioVideoDevicesWidget.h"

#include "SelectMicrophoneWidget.h"
#include "SelectNotificationSpeakerWidget.h"
#include "SelectVoiceSpeakerWidget.h"
#include "application_config/Profile.h"
#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/CameraConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/AudioDevicesBar.h"
#include "impl/AudioDevicesMenu.h"
#include "impl/SelectMicrophoneWidgetImpl.h"
#include "impl/SelectNotificationSpeakerWidgetImpl.h"
#include "impl/SelectVoiceSpeakerWidgetImpl.h"
#include "impl/VolumeSlider.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/PulseAudioDaemon.h"

#include "../fixtures/IntercomFixture.h"

#include <QAction>
#include <QFile>
#include <QLayout>
#include <QSettings>
#include <QSignalSpy>

namespace {

using namespace intercom_view_kit_impl;
using media_device_view_kit_impl::AudioDevicesMenu;
using media_device_view_kit_impl::SelectMicrophoneWidgetImpl;
using media_device_view_kit_impl::SelectNotificationSpeakerWidgetImpl;
using media_device_view_kit_impl::SelectVoiceSpeakerWidgetImpl;
using testkit::PulseAudioDaemon;

// Runs the audio and camera selection widgets against a PulseAudio daemon object that belongs to
// one test. Each test changes something on one side, such as a menu row, a setter, a stored config
// or a plugged sink, and then checks the other sides: the texts shown, the config read back from
// alice's profile and, once, the raw settings file. Effects inside a widget are expected as soon
// as the call returns, while news from the daemon or from another widget is awaited with
// waitUntil. The device constants are compared as whole values with what the widgets and the
// config return.
const MediaDeviceInfo Microphone(PulseAudioDaemon::Microphone, PulseAudioDaemon::MicrophoneDescription);
const MediaDeviceInfo Speaker(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription);
// Not among the devices at the start: the plug test loads it as a null sink with this id and name.
const MediaDeviceInfo Headset(QStringLiteral("headset"), QStringLiteral("Headset"));

class DeviceSelectionTest : public intercom_test::IntercomFixture
{
protected:
    void SetUp() override
    {
        // The daemon starts before the base set-up, so that everything built later already finds a
        // sound server. If it fails to start, the assertion leaves SetUp early and gtest skips the
        // test body.
        ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
        IntercomFixture::SetUp();
    }

    // Reads the config from the profile anew on each call, so a check sees what is stored now; a
    // copy taken earlier would miss later changes.
    AudioDevicesConfig audioConfig() const { return AudioDevicesConfig::getFrom(alice->profile()); }

    // Turns the menu into comparable text: one entry per named action in child order, with "*"
    // added to a checked one, so a checked Headset row reads "Headset*".
    static QStringList rows(AudioDevicesMenu *menu)
    {
        QStringList out;
        // Only direct children count, which keeps actions owned by nested objects out of the list.
        for (QAction *action : menu->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Actions without text, such as separators, are no device rows.
            if (!action->text().isEmpty())
                out.append(action->text() + (action->isChecked() ? QStringLiteral("*") : QString()));
        }
        return out;
    }

    // Matches the plain action text, without the "*" that rows() adds. Returns null when no row
    // has it, so a caller that uses the result directly must know that the row exists.
    static QAction *row(AudioDevicesMenu *menu, const QString &text)
    {
        for (QAction *action : menu->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // The settings file holds the text somewhere.
    static bool settingsFileContains(const QString &text)
    {
        // A default QSettings opens the application's own file. sync() writes out pending changes
        // first; without it the raw read below could miss a value that is still held in memory.
        QSettings settings;
        settings.sync();
        QFile file(settings.fileName());
        return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text);
    }

    // gtest builds a new fixture object for each test, so stopping this daemon or loading sinks
    // into it concerns one test only.
    PulseAudioDaemon daemon;
};

TEST_F(DeviceSelectionTest, PopupStoresAChosenMicrophoneAtOnceAndTheOptionsPageShowsIt)
{
    SelectAudioVideoDevicesWidget popup(alice->profile(), nullptr);
    popup.resize(800, 400);
    popup.show();
    // Both widgets work on the same profile, but only the popup saves on change.
    SelectAudioDevicesWidget page(alice->profile(), nullptr); // the options dialog's page
    QSignalSpy edited(&page, &SelectAudioDevicesWidget::editedByUser);

    // The cast reaches the bar, watcher and title, which the test needs from the implementation
    // class; it holds only while the audio widget creates exactly this class.
    auto *microphone = static_cast<SelectMicrophoneWidgetImpl *>(popup.audioWidget()->microphone());
    EXPECT_EQ(microphone->devicesBar()->deviceLabel()->text(), QStringLiteral("Use System Setting"));
    // Built directly on the widget's own watcher and bar, so the rows can be checked and triggered
    // without opening a menu on screen.
    auto *menu = new AudioDevicesMenu(microphone->watcher(), microphone->devicesBar());
    EXPECT_EQ(rows(menu), (QStringList{"Use System Setting*", PulseAudioDaemon::MicrophoneDescription}));
    // trigger() runs the action's handlers before it returns, so the config and the label can be
    // checked without waiting.
    row(menu, PulseAudioDaemon::MicrophoneDescription)->trigger();
    delete menu;

    EXPECT_EQ(audioConfig().audioInputDevice(), Microphone);
    EXPECT_EQ(microphone->devicesBar()->deviceLabel()->text(), PulseAudioDaemon::MicrophoneDescription);
    EXPECT_TRUE(settingsFileContains(PulseAudioDaemon::Microphone));
    // The page follows the stored change without taking it as an edit of its own.
    ASSERT_TRUE(testkit::waitUntil([&] { return page.microphone()->currentMicrophone() == Microphone; }));
    EXPECT_EQ(edited.count(), 0);

    // Volumes: stored rounded to whole percents and clamped.
    popup.audioWidget()->voiceSpeaker()->setVoiceSpeakerVolume(2.5);
    // 2.5 is above the upper limit, so 2.0 is stored.
    EXPECT_DOUBLE_EQ(audioConfig().audioOutputDeviceVolume(), 2.0);
    popup.audioWidget()->microphone()->setMicrophoneGain(0.456);
    // 0.456 is 45.6 percent, which rounds to 46 and is stored as 0.46; the title below shows the
    // same 46%.
    EXPECT_DOUBLE_EQ(audioConfig().audioInputDeviceVolume(), 0.46);
    EXPECT_EQ(static_cast<SelectMicrophoneWidgetImpl *>(popup.audioWidget()->microphone())->titleLabel()->text(),
              QStringLiteral("Microphone - 46%"));
}

TEST_F(DeviceSelectionTest, PluggedDevicesRebuildTheOpenMenuAndThePreferredOneReturns)
{
    SelectAudioDevicesWidget page(alice->profile(), nullptr);
    page.show();
    auto *speaker = static_cast<SelectVoiceSpeakerWidgetImpl *>(page.voiceSpeaker());
    // This menu stays alive while the sink comes and goes, so the rows read below show that it
    // rebuilds itself.
    auto *menu = new AudioDevicesMenu(speaker->watcher(), speaker->devicesBar());
    // The module number is kept because unloading the sink later needs it; a negative one means
    // that loading failed.
    const int module = daemon.addNullSink(Headset.id(), Headset.name());
    ASSERT_GE(module, 0);
    // The daemon reports a new sink asynchronously, so the row appears some time after the call.
    ASSERT_TRUE(testkit::waitUntil([&] { return rows(menu).contains(Headset.name()); }));
    page.voiceSpeaker()->setCurrentVoiceSpeaker(Headset);
    EXPECT_EQ(page.voiceSpeaker()->currentVoiceSpeaker(), Headset);
    // The panel has the new speaker at once, but the check mark in the menu is awaited separately.
    ASSERT_TRUE(testkit::waitUntil([&] { return rows(menu).contains(Headset.name() + "*"); }));

    // Unplugged: the menu loses the row and the panel falls back to the system setting.
    ASSERT_TRUE(daemon.unloadModule(module));
    // Searches the joined text because a checked row reads "Headset*": looking for the exact entry
    // "Headset" would take a row that is still checked for a removed one.
    ASSERT_TRUE(testkit::waitUntil([&] { return !rows(menu).join(",").contains(Headset.name()); }));
    EXPECT_TRUE(page.voiceSpeaker()->currentVoiceSpeaker().isDefault());
    delete menu;

    // Plugged in again: the preferred speaker is taken again.
    ASSERT_GE(daemon.addNullSink(Headset.id(), Headset.name()), 0);
    // No setter is called after the replug, so the id can only come back from the remembered
    // preference.
    ASSERT_TRUE(testkit::waitUntil([&] { return page.voiceSpeaker()->currentVoiceSpeaker().id() == Headset.id(); }));
}

TEST_F(DeviceSelectionTest, LoadSaveDefaultsAndTestersOnlyWhileShown)
{
    AudioDevicesConfig stored = audioConfig();
    stored.setAudioInputDevice(Microphone);
    stored.setAudioInputDeviceVolume(1.5);
    ASSERT_TRUE(stored.saveTo(alice->profile()));
    // Lets events queued by the save run out before the page exists, so that the values checked
    // next come from the page's own loading.
    testkit::processEventsFor(20);

    SelectAudioDevicesWidget page(alice->profile(), nullptr);
    QSignalSpy edited(&page, &SelectAudioDevicesWidget::editedByUser);
    EXPECT_EQ(page.microphone()->currentMicrophone(), Microphone);
    EXPECT_DOUBLE_EQ(page.microphone()->microphoneGain(), 1.5);
    // Filling the page from the config must not count as an edit by the user.
    EXPECT_EQ(edited.count(), 0);

    // Defaults are shown without storing them; a save stores them.
    page.load(true);
    EXPECT_TRUE(page.microphone()->currentMicrophone().isDefault());
    EXPECT_EQ(audioConfig().audioInputDevice(), Microphone);
    page.save();
    EXPECT_TRUE(audioConfig().audioInputDevice().isDefault());
    EXPECT_DOUBLE_EQ(audioConfig().audioInputDeviceVolume(), AudioDevicesConfig::getDefault().audioInputDeviceVolume());

    // A change in the page is an edit; without save-on-change nothing is stored.
    page.microphone()->setMicrophoneGain(0.3);
    // Unlike loading, a setter call is reported as an edit, and exactly once.
    EXPECT_EQ(edited.count(), 1);
    EXPECT_NE(audioConfig().audioInputDeviceVolume(), 0.3);

    // The microphone tester runs only while the panel is shown.
    auto *microphone = static_cast<SelectMicrophoneWidgetImpl *>(page.microphone());
    EXPECT_EQ(microphone->tester(), nullptr);
    page.show();
    EXPECT_NE(microphone->tester(), nullptr);
    page.hide();
    EXPECT_EQ(microphone->tester(), nullptr);
}

TEST_F(DeviceSelectionTest, WithoutASoundServerThePanelsSayThatNoDeviceIsFound)
{
    const QString noMicrophone = QStringLiteral(
        "No microphone found. Connect one, or check that the sound server (PulseAudio or PipeWire) is running.");
    const QString noSpeaker = QStringLiteral(
        "No speaker found. Connect one, or check that the sound server (PulseAudio or PipeWire) is running.");
    // Gives one entry per bar, in the order microphone, voice speaker, notification speaker, and
    // an empty string where the notice is hidden. isVisible() is true only when the ancestors are
    // shown too, so the page has to be shown before this is called.
    auto notices = [](SelectAudioDevicesWidget &page) {
        const QList<media_device_view_kit_impl::DevicesBar *> bars{
            static_cast<SelectMicrophoneWidgetImpl *>(page.microphone())->devicesBar(),
            static_cast<SelectVoiceSpeakerWidgetImpl *>(page.voiceSpeaker())->devicesBar(),
            static_cast<SelectNotificationSpeakerWidgetImpl *>(page.notificationSpeaker())->devicesBar()};
        QStringList shown;
        for (auto *bar : bars)
            shown.append(bar->noDevicesLabel()->isVisible() ? bar->noDevicesLabel()->text() : QString());
        return shown;
    };
    {
        // The counter-check with the daemon running: no bar shows a notice. The block destroys
        // this page before the daemon stops.
        SelectAudioDevicesWidget page(alice->profile(), nullptr);
        page.show();
        EXPECT_EQ(notices(page), (QStringList{QString(), QString(), QString()}));
    }
    daemon.stop();
    // A new page built after the stop, so this covers starting without a server rather than losing
    // one.
    SelectAudioDevicesWidget page(alice->profile(), nullptr);
    page.show();
    EXPECT_EQ(notices(page), (QStringList{noMicrophone, noSpeaker, noSpeaker}));
    // The bars still offer the system setting.
    EXPECT_EQ(static_cast<SelectMicrophoneWidgetImpl *>(page.microphone())->devicesBar()->deviceLabel()->text(),
              QStringLiteral("Use System Setting"));
}

TEST_F(DeviceSelectionTest, CameraStoredElsewhereReloadsBothWidgets)
{
    SelectAudioDevicesWidget audio(alice->profile(), nullptr);
    SelectCameraDeviceWidget camera(alice->profile(), nullptr);
    EXPECT_EQ(camera.windowTitle(), QStringLiteral("Camera"));
    EXPECT_EQ(audio.windowTitle(), QStringLiteral("Audio Devices"));
    // An audio setting shown but not stored, then a camera stored from another window.
    audio.voiceSpeaker()->setVoiceSpeakerVolume(0.2);
    CameraConfig config = CameraConfig::getFrom(alice->profile());
    config.setCameraDevice(MediaDeviceInfo(QStringLiteral("/dev/video7"), QStringLiteral("Elsewhere")));
    ASSERT_TRUE(config.saveTo(alice->profile()));
    // The unsaved 0.2 gives way to the stored volume, although only the camera was saved. The wait
    // can succeed only if the stored volume is not itself 0.2.
    ASSERT_TRUE(testkit::waitUntil([&] { return audio.voiceSpeaker()->voiceSpeakerVolume() != 0.2; }));
    EXPECT_DOUBLE_EQ(audio.voiceSpeaker()->voiceSpeakerVolume(), audioConfig().audioOutputDeviceVolume());
}

TEST_F(DeviceSelectionTest, PopupLayoutFollowsItsShapeAndOpensOncePerProfile)
{
    SelectAudioVideoDevicesWidget widget(alice->profile(), nullptr);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Audio and Video Devices"));
    // The hint is 500 by 400 in device-independent units, converted with the DPI of the widget
    // itself.
    EXPECT_EQ(widget.sizeHint(), DpiInfo(&widget).dipToLogical(QSize(500, 400)));
    widget.resize(800, 300);
    widget.show();
    EXPECT_EQ(widget.orientation(), Qt::Horizontal);
    // Kept to show that 800x300 to 900x300, both wider than high, leaves the layout object in
    // place; 300x800 then turns the orientation.
    QLayout *wide = widget.layout();
    widget.resize(900, 300);
    EXPECT_EQ(widget.layout(), wide);
    widget.resize(300, 800);
    EXPECT_EQ(widget.orientation(), Qt::Vertical);
    EXPECT_TRUE(widget.cameraWidget()->isSaveOnChangeEnabled());
    EXPECT_TRUE(widget.audioWidget()->isSaveOnChangeEnabled());

    ToolWidget *first = SelectAudioVideoDevicesWidget::popup(context(), nullptr);
    ToolWidget *second = SelectAudioVideoDevicesWidget::popup(context(), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Tool widgets are looked up by this key, so the exact string matters, including its "static
    // void" prefix.
    EXPECT_EQ(first->key().toolWidgetName(),
              QStringLiteral("static void intercom_view_kit_impl::SelectAudioVideoDevicesWidget"));
    // Both pointers name the same object, so it is deleted once.
    delete first;
}

} // namespace
