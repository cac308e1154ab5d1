// The pages' edge cases: values outside their controls' ranges, hidden values carried
// through a save, the tray-dependent controls, the logger's effective defaults, and the
// folder chooser.
#include "OptionsDialogFixture.h"

#include "EnterKeyBehaviorWidget.h"
#include "application_logger/ApplicationLoggerConfig.h"
#include "config_sections/AudioProcessingConfig.h"
#include "config_sections/AudioStreamingConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/FoldersConfig.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "impl/AudioStreamerOptionsPage.h"
#include "impl/DiagnosticsOptionsPage.h"
#include "impl/FoldersOptionsPage.h"
#include "impl/FontEngineTypeWidget.h"
#include "impl/FontsAndUiScaleOptionsPage.h"
#include "impl/GeneralOptionsPage.h"
#include "impl/LivePresenceSettingsWidget.h"
#include "impl/MyPresenceStatusOptionsPage.h"
#include "impl/TextMessageEditorOptionsPage.h"
#include "impl/UiScaleWidget.h"
#include "logger_widgets/ApplicationLoggerSettingsWidget.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"
#include "widgets/font_picker/ZoomAndFontWidget.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace options_dialog_impl;
using namespace options_dialog_test;

// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class PageEdgeCasesTest : public OptionsDialogFixture
{
};

TEST_F(PageEdgeCasesTest, PresenceValuesOutsideTheirRangesShowAtTheNearerEndAndAreSavedSo)
{
    const struct
    {
        // The first three numbers are stored, the last three are what the controls must show. An
        // interval of 500 comes back as 60 and a resolution of 4 as 8, so the ends tested are 1
        // and 60, 8 and 256, and 1 and 999.
        int interval, resolution, minutes;
        int shownInterval, shownResolution, shownMinutes;
    } cases[] = {{0, 4, 0, 1, 8, 1}, {500, 1000, 5000, 60, 256, 999}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.interval);
        MyPresenceStatusConfig presence = MyPresenceStatusConfig::getFrom(m_work);
        presence.setTakeNewCameraShotInterval(c.interval);
        presence.setCameraShotResolution(c.resolution);
        presence.setUserIdleDetectorTimeoutInMinutes(c.minutes);
        presence.saveTo(m_work);
        waitForTurn();
        OmbrixOptionsWidget *widget = open(m_work);
        auto *page = OptionsDialogFixture::page<MyPresenceStatusOptionsPage>(widget);
        // Moving a value into range happens while the page loads, so it must not count as an edit
        // by the user.
        EXPECT_FALSE(page->hasUnsavedChanges());
        EXPECT_EQ(page->livePresence()->intervalSpinBox()->value(), c.shownInterval);
        EXPECT_EQ(page->livePresence()->resolutionSpinBox()->value(), c.shownResolution);
        EXPECT_EQ(page->minutesSpinBox()->value(), c.shownMinutes);
        // An unrelated edit marks the page, because the corrected values alone leave it unmarked.
        // The save then has to write the shown numbers, not the ones that were loaded.
        page->screensaverBox()->toggle();
        apply(widget);
        EXPECT_EQ(stored("profile/work/my-presence-status/m_takeNewCameraShotInterval"), QString::number(c.shownInterval));
        EXPECT_EQ(stored("profile/work/my-presence-status/m_cameraShotResolution"), QString::number(c.shownResolution));
        // Closes this window before the next pass stores new values and opens another one.
        delete widget;
    }
}

// The interval is moved to 20 against a default of 5, and nothing else is touched. Restoring
// therefore has to notice a change that sits inside the nested live presence widget, or the page
// would stay unmarked and 20 would survive the apply.
TEST_F(PageEdgeCasesTest, RestoringPresenceDefaultsThatOnlyDifferInLivePresenceMarksThePage)
{
    MyPresenceStatusConfig presence = MyPresenceStatusConfig::getFrom(m_work);
    presence.setTakeNewCameraShotInterval(20);
    presence.saveTo(m_work);
    waitForTurn();
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<MyPresenceStatusOptionsPage>(widget);
    EXPECT_FALSE(page->hasUnsavedChanges());
    restoreDefaults(page);
    EXPECT_EQ(page->livePresence()->intervalSpinBox()->value(), 5);
    EXPECT_TRUE(page->hasUnsavedChanges());
    apply(widget);
    EXPECT_EQ(stored("profile/work/my-presence-status/m_takeNewCameraShotInterval"), "5");
}

// Each value is changed first and its switch is turned off afterwards, so the stored text proves
// that a disabled control is still read on saving. Three pages are edited in one window and a
// single apply has to save them together.
TEST_F(PageEdgeCasesTest, UncheckedSwitchesDisableTheirControlsButKeepAndSaveTheirValues)
{
    OmbrixOptionsWidget *widget = open(m_work);
    auto *presence = page<MyPresenceStatusOptionsPage>(widget);
    presence->minutesSpinBox()->setValue(42);
    presence->idleBox()->setChecked(false);
    EXPECT_FALSE(presence->minutesSpinBox()->isEnabled());
    auto *streamer = page<AudioStreamerOptionsPage>(widget);
    streamer->maxGain().slider->setValue(44);
    streamer->gainControlBox()->setChecked(false);
    EXPECT_FALSE(streamer->maxGain().slider->isEnabled());
    EXPECT_FALSE(streamer->maxGainPerSecond().caption->isEnabled());
    // The switch must stay usable while the controls under it are disabled, or nobody could turn
    // gain control on again.
    EXPECT_TRUE(streamer->gainControlBox()->isEnabled());
    auto *general = page<GeneralOptionsPage>(widget);
    // Unchecked before the unread count is, because switching the count off disables this box.
    general->blinkBox()->setChecked(false);
    general->unreadCountBox()->setChecked(false);
    EXPECT_FALSE(general->blinkBox()->isEnabled());
    general->startWithSystemBox()->setChecked(false);
    EXPECT_FALSE(general->minimizeOnStartupBox()->isEnabled());
    apply(widget);

    EXPECT_EQ(stored("profile/work/my-presence-status/m_userIdleDetectorTimeoutInMinutes"), "42");
    EXPECT_EQ(stored("profile/work/my-presence-status/m_isUserIdleDetectorEnabled"), "FALSE");
    EXPECT_EQ(stored("profile/work/audio-processing/m_maxGainDb"), "44");
    EXPECT_EQ(stored("common_configs/general/m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon"), "FALSE");
}

TEST_F(PageEdgeCasesTest, AudioStreamerSliderEndsAndRestoredDefaultsOfTheHiddenSection)
{
    // The profile is filled before the window opens, since the page takes its values from there
    // when it loads. The gain of 80 lies beyond the slider's upper end of 50.
    AudioProcessingConfig processing = AudioProcessingConfig::getFrom(m_work);
    processing.setMaxGainDb(80);
    processing.saveTo(m_work);
    AudioStreamingConfig streaming = AudioStreamingConfig::getFrom(m_work);
    streaming.setAudioPacketDuration(AudioPacketDuration::UltraStability);
    streaming.setAudioQualityLevel(AudioQualityLevel::Ultra);
    streaming.saveTo(m_work);
    waitForTurn();
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<AudioStreamerOptionsPage>(widget);
    EXPECT_EQ(page->maxGain().slider->value(), 50) << "a stored gain above the range shows at its end";
    EXPECT_EQ(page->streamingPacketDuration().value->text(), "60 ms");
    EXPECT_EQ(page->streamingQuality().value->text(), "128 kbps");

    // One position drives both sliders: position 2, for example, must read High for noise
    // suppression and 24 kbps for voice quality.
    const struct
    {
        int position;
        const char *level;
        const char *voipQuality;
    } positions[] = {{0, "Low", "12 kbps"}, {1, "Moderate", "16 kbps"}, {2, "High", "24 kbps"}, {3, "VeryHigh", "32 kbps"}};
    for (const auto &p : positions) {
        page->noiseSuppressionLevel().slider->setValue(p.position);
        page->voipQuality().slider->setValue(p.position);
        // The texts are read straight after the move, so the labels must follow their sliders at
        // once, without a turn of the event loop.
        EXPECT_EQ(page->noiseSuppressionLevel().value->text(), p.level);
        EXPECT_EQ(page->voipQuality().value->text(), p.voipQuality);
    }

    // Restoring must also replace the streaming values stored at the start, not just the gain. The
    // apply then writes 1 and 2 for them and 30 for the gain.
    restoreDefaults(page);
    EXPECT_TRUE(page->hasUnsavedChanges());
    apply(widget);
    EXPECT_EQ(stored("profile/work/audio-streaming/m_audioPacketDuration"), "1");
    EXPECT_EQ(stored("profile/work/audio-streaming/m_audioQualityLevel"), "2");
    EXPECT_EQ(stored("profile/work/audio-processing/m_maxGainDb"), "30");
}

TEST_F(PageEdgeCasesTest, MessageEditorShowsAnUnknownBehaviourAsTheFirstAndSavesThat)
{
    TextMessageEditorConfig editor = TextMessageEditorConfig::getFrom(config());
    // Writes a number that matches none of the offered behaviours, as a damaged or foreign
    // configuration could hold.
    editor.m_enterKeyBehavior = 9;
    editor.saveTo(config());
    waitForTurn();
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<TextMessageEditorOptionsPage>(widget);
    EXPECT_EQ(page->enterKeyBehaviorWidget()->value().toInt(), 0);
    // Called directly to mark the page without touching a control. Outside a load this sets the
    // unsaved mark, so the apply saves the fallback 0 in place of the stored 9.
    page->onOptionChanged();
    apply(widget);
    EXPECT_EQ(stored("common_configs/text-message-editor/m_enterKeyBehavior"), "0");
}

// The values are stored once, before the loop, so the second pass loads what the first one saved.
// The two tray keys differ from each other, which would expose a save that mixed them up or wrote
// one value to both.
TEST_F(PageEdgeCasesTest, GeneralPageHidesTheCloseGroupWithoutATrayAndStillSavesItsKeys)
{
    GeneralConfig general = GeneralConfig::getFrom(config());
    general.m_isMinimizeToSystemTrayOnClose = false;
    general.m_isMinimizeToSystemTrayOnMinimize = true;
    general.m_viewMode = ViewMode::Mobile;
    general.saveTo(config());
    waitForTurn();
    for (const bool tray : {false, true}) {
        SCOPED_TRACE(tray);
        // Set before the window opens, so that the page is built and loaded under this tray state.
        GeneralOptionsPage::overrideSystemTrayAvailable(tray);
        OmbrixOptionsWidget *widget = open(m_work);
        auto *page = OptionsDialogFixture::page<GeneralOptionsPage>(widget);
        // isVisibleTo asks whether the group would show if the page did, so the check does not
        // depend on the window being on screen.
        EXPECT_EQ(page->closeMinimizeGroup()->isVisibleTo(page), tray);
        EXPECT_TRUE(page->trayIconGroup()->isVisibleTo(page));
        EXPECT_EQ(page->trayIconGroup()->title(), "System Tray Icon");
        EXPECT_FALSE(page->startupGroup()->isVisibleTo(page));
        EXPECT_EQ(page->closeToTrayBox()->text(), "Minimize the main window to System Tray when I close it");
        EXPECT_TRUE(page->splitBox()->isChecked()) << "Mobile shows as Split";
        // Gives each pass a real change to save; the checks below then cover keys whose controls
        // were not touched, including those in the hidden group.
        page->statusBarBox()->toggle();
        apply(widget);
        // Mobile has no button of its own here, so the save writes the number of the checked Split
        // button.
        EXPECT_EQ(stored("common_configs/general/m_viewMode"), "1");
        EXPECT_EQ(stored("common_configs/general/m_isMinimizeToSystemTrayOnClose"), "FALSE");
        EXPECT_EQ(stored("common_configs/general/m_isMinimizeToSystemTrayOnMinimize"), "TRUE");
        delete widget;
    }
}

TEST_F(PageEdgeCasesTest, GeneralViewModeChangeMarksThePageThroughTheGroup)
{
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<GeneralOptionsPage>(widget);
    // An assertion that stops the test, because selecting Split proves nothing unless Single was
    // checked before.
    ASSERT_TRUE(page->singleBox()->isChecked());
    page->splitBox()->setChecked(true);
    EXPECT_FALSE(page->singleBox()->isChecked());
    EXPECT_TRUE(page->hasUnsavedChanges());
}

TEST_F(PageEdgeCasesTest, FontEngineUnknownChecksNothingAndAsksForNoRestart)
{
    FontsAndUiScaleConfig fonts = FontsAndUiScaleConfig::getFrom(config());
    fonts.m_fontEngineType = FontEngineType::Unknown;
    fonts.saveTo(config());
    waitForTurn();
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<FontsAndUiScaleOptionsPage>(widget);
    EXPECT_EQ(page->fontEngine()->fontEngineType(), FontEngineType::Unknown);
    EXPECT_FALSE(page->fontEngine()->freeTypeButton()->isChecked());
    // A change to another setting on the page makes the apply save it. The engine must stay at its
    // stored 0, and a new zoom must not ask for a restart.
    page->monospacedFont()->setZoomPercent(150);
    apply(widget);
    EXPECT_EQ(stored("common_configs/fonts-and-ui-scale/m_fontEngineType"), "0");
    EXPECT_FALSE(config()->isAppRestartRequired());

    // Direct2D to the defaults: FreeType checked, Direct2D unchecked, two signals.
    page->fontEngine()->setFontEngineType(FontEngineType::Direct2D);
    // The spy is attached after the switch to Direct2D, so the signals of that step are not
    // counted among the two.
    QSignalSpy changes(page->fontEngine(), &FontEngineTypeWidget::fontEngineTypeChanged);
    restoreDefaults(page);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(page->fontEngine()->freeTypeButton()->isChecked());
    EXPECT_FALSE(page->fontEngine()->direct2DButton()->isChecked());
}

// Going from 150 back to 100 is a real change of scale even though it comes from restoring
// defaults, so saving it must raise the restart flag as picking the value by hand would.
TEST_F(PageEdgeCasesTest, RestoringADefaultUiScaleAsksForARestart)
{
    FontsAndUiScaleConfig fonts = FontsAndUiScaleConfig::getFrom(config());
    fonts.m_uiScalePercent = 150;
    fonts.saveTo(config());
    waitForTurn();
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<FontsAndUiScaleOptionsPage>(widget);
    restoreDefaults(page);
    EXPECT_EQ(page->uiScale()->uiScalePercent(), 100);
    apply(widget);
    EXPECT_EQ(stored("common_configs/fonts-and-ui-scale/m_uiScalePercent"), "100");
    EXPECT_TRUE(config()->isAppRestartRequired());
    // Lowers the flag that the save raised, so the configuration is not left asking for a restart.
    config()->setAppRestartRequired(false);
}

// Nothing usable stored: the page shows what the shell applies then (console and file
// off), never outputs that the logger does not write to.
TEST_F(PageEdgeCasesTest, DiagnosticsShowsTheQuietConfigurationForNothingOrGarbageStored)
{
    // All three texts must lead to the same page and the same saved result, whichever way they
    // fail to give a usable configuration.
    for (const QString &storedText : {QString(), QStringLiteral("zz"), QStringLiteral("02000000")}) {
        SCOPED_TRACE(storedText.toStdString());
        DiagnosticsConfig diagnostics = DiagnosticsConfig::getFrom(config());
        diagnostics.setApplicationLoggerConfig(storedText);
        diagnostics.saveTo(config());
        waitForTurn();
        OmbrixOptionsWidget *widget = open(m_work);
        auto *page = OptionsDialogFixture::page<DiagnosticsOptionsPage>(widget);
        // Showing the fallback in place of the stored text is not an edit, so the page opens
        // unmarked.
        EXPECT_FALSE(page->hasUnsavedChanges());
        EXPECT_FALSE(page->loggerSettings()->consoleSwitch()->isChecked());
        EXPECT_FALSE(page->loggerSettings()->fileSwitch()->isChecked());

        // Ticking an echo flag and applying stores console and file logging off.
        page->voiceEchoBox()->toggle();
        // The edit was made outside the logger group, yet the save writes a complete logger
        // configuration from what the page shows.
        apply(widget);
        // The stored text is parsed back instead of compared, so the test checks the settings and
        // does not depend on how they are encoded.
        const ApplicationLoggerConfig saved =
            ApplicationLoggerConfig::fromHex(stored("common_configs/diagnostics/m_applicationLoggerConfig"));
        EXPECT_FALSE(saved.isNull());
        EXPECT_FALSE(saved.writeLogEventsToSystemConsole());
        EXPECT_FALSE(saved.writeLogEventsToLogFile());
        EXPECT_EQ(saved.logSeverity(), LogSeverity::Debug);
        // The remaining defaults must be filled in too: Debug severity, 1048576 bytes for each
        // file and at most 10 files.
        EXPECT_EQ(saved.logFileMaximumSizeInBytes(), 1024 * 1024);
        EXPECT_EQ(saved.logFilesMaximumNumber(), 10);
        delete widget;
    }
}

TEST_F(PageEdgeCasesTest, DiagnosticsMarksItselfChangedFromInsideTheLoggerGroup)
{
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<DiagnosticsOptionsPage>(widget);
    // The spin box belongs to the nested settings widget, so its change has to travel through that
    // widget to mark the page.
    page->loggerSettings()->countBox()->setValue(3);
    EXPECT_TRUE(page->hasUnsavedChanges());
    apply(widget);
    EXPECT_EQ(ApplicationLoggerConfig::fromHex(stored("common_configs/diagnostics/m_applicationLoggerConfig"))
                  .logFilesMaximumNumber(),
              3);
}

// Drives the folder chooser without a user. A test calls answerChooser first and clicks the button
// second, because the chooser is modal and the click may not return until it closes; it then waits
// for m_answered and reads what was recorded.
class FolderChooserTest : public OptionsDialogFixture
{
protected:
    // Answers the next modal folder chooser: accepted with `path`, or cancelled.
    void answerChooser(const QString &path, bool accept)
    {
        auto *timer = new QTimer;
        // Cleared on each call, or a second wait in the same test would end at once on the first
        // answer.
        m_answered = false;
        // The timer is both sender and context, so the connection ends with it. It keeps firing
        // until a chooser is the active modal widget, and ticks before that do nothing.
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, path, accept] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Caption and folder are recorded before answering, since setDirectory below would
            // overwrite the folder the chooser opened with.
            m_chooserCaption = dialog->windowTitle();
            m_chooserStart = dialog->directory().absolutePath();
            if (accept) {
                // Accepted with the shown folder as the choice, as a click on "Choose"
                // without a selection gives.
                dialog->setDirectory(path);
                // Text left in the name field would count as the selection; with it empty, the
                // dialog yields its current directory.
                if (auto *typed = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    typed->clear();
                // done is protected in QFileDialog but public in QDialog, so the cast makes it
                // callable. The call is virtual and still runs the file dialog's own version.
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            } else {
                dialog->reject();
            }
            // Set last, so that a waiting test continues only after the dialog was closed. The
            // timer is removed with deleteLater because this code runs inside its own signal.
            m_answered = true;
            timer->deleteLater();
        });
        timer->start(20);
    }

    // Written by the timer and polled by the tests.
    bool m_answered = false;
    QString m_chooserCaption;
    QString m_chooserStart;
};

TEST_F(FolderChooserTest, TheChooserSetsTheFieldAndCancelChangesNothing)
{
    // Both directories exist on disk until the test ends, and are then removed with their objects.
    QTemporaryDir start;
    QTemporaryDir chosen;
    FoldersConfig folders = FoldersConfig::getFrom(m_work);
    folders.setDownloadDirPath(start.path());
    folders.saveTo(m_work);
    waitForTurn();
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<FoldersOptionsPage>(widget);

    // Cancelling comes first, while the page is still unmarked, so any change it caused would show
    // in the checks that follow.
    answerChooser(QString(), false);
    page->downloadDirButton()->click();
    ASSERT_TRUE(testkit::waitUntil([this] { return m_answered; }));
    waitForTurn();
    EXPECT_EQ(m_chooserCaption, "Select download directory");
    EXPECT_EQ(m_chooserStart, QDir(start.path()).absolutePath());
    EXPECT_EQ(page->downloadDirField()->text(), start.path());
    EXPECT_FALSE(page->hasUnsavedChanges());

    // The second round uses the other button, which also shows that each button has its own
    // caption and field.
    answerChooser(chosen.path(), true);
    page->meetingRecordsDirButton()->click();
    ASSERT_TRUE(testkit::waitUntil([this] { return m_answered; }));
    waitForTurn();
    EXPECT_EQ(m_chooserCaption, "Select meeting records directory");
    // Both sides go through absolutePath, so a different spelling of the same folder does not fail
    // the test.
    EXPECT_EQ(QDir(page->meetingRecordsDirField()->text()).absolutePath(), QDir(chosen.path()).absolutePath());
    EXPECT_TRUE(page->hasUnsavedChanges());
    EXPECT_TRUE(widget->findChildren<QFileDialog *>().isEmpty()) << "the chooser is deleted";
    apply(widget);
    EXPECT_EQ(QDir(stored("profile/work/folders-config/m_meetingRecordsDirPath")).absolutePath(),
              QDir(chosen.path()).absolutePath());
}

TEST_F(FolderChooserTest, AnEmptyChoiceIsStoredEmptyAndReadBackAsTheDefault)
{
    OmbrixOptionsWidget *widget = open(m_work);
    auto *page = OptionsDialogFixture::page<FoldersOptionsPage>(widget);
    // Sets the field through the page, without a chooser. Empty differs from the path shown
    // before, so it counts as a change.
    page->setDownloadDir(QString());
    EXPECT_TRUE(page->hasUnsavedChanges());
    apply(widget);
    // The empty text is stored as it is; the default is put in only when the value is read, so it
    // is never written to the profile here.
    EXPECT_EQ(stored("profile/work/folders-config/m_downloadDirPath"), QString());
    reopen();
    // After reopening, the profile is looked up by name in the current configuration instead of
    // through m_work.
    EXPECT_EQ(FoldersConfig::getFrom(config()->findProfile(QStringLiteral("work"))).downloadDirPath(),
              QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/Ombrix");
}

} // namespace
