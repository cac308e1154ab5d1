// Every page of the dialog's own, as one table: stored values and defaults are shown
// without marking the page changed, a user's edit marks it, Apply writes the page's keys
// and leaves the keys it does not show as they were, and only a changed UI scale or font
// engine asks for a restart.
#include "OptionsDialogFixture.h"

#include "EnterKeyBehaviorWidget.h"
#include "PasswordField.h"
#include "OmbrixServerHostField.h"
#include "OmbrixServerPortField.h"
#include "OmbrixUserNameField.h"
#include "application_logger/ApplicationLoggerConfig.h"
#include "config_sections/AudioProcessingConfig.h"
#include "config_sections/AudioStreamingConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/FoldersConfig.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "config_sections/VoipStreamingConfig.h"
#include "impl/AudioStreamerOptionsPage.h"
#include "impl/DiagnosticsOptionsPage.h"
#include "impl/FoldersOptionsPage.h"
#include "impl/FontEngineTypeWidget.h"
#include "impl/FontsAndUiScaleOptionsPage.h"
#include "impl/LivePresenceSettingsWidget.h"
#include "impl/LoginOptionsPage.h"
#include "impl/MyPresenceStatusOptionsPage.h"
#include "impl/NetworkProxyOptionsPage.h"
#include "impl/TextMessageEditorOptionsPage.h"
#include "impl/UiScaleWidget.h"
#include "impl/AppRestartRequiredBox.h"
#include "logger_widgets/ApplicationLoggerSettingsWidget.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/font_picker/ZoomAndFontWidget.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/text_field/MTextField.h"

#include <QSlider>
#include <QStandardPaths>

#include <functional>

namespace {

using namespace options_dialog_impl;
using namespace options_dialog_test;

// One page: what is stored before the dialog opens, what the page shows for it and for
// the defaults, the user's edit, and the settings file after Apply.
struct PageCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits only, as GoogleTest requires.
    const char *label;
    // Compared with OptionsPage::name(). Several rows may name the same page, as the three font
    // and scale rows do.
    const char *pageName;
    // Runs before the dialog exists. Rows for profile pages write to the profile, rows for common
    // pages to the application config.
    std::function<void(ApplicationConfig *, Profile *)> store;
    // Called twice, after opening and again after a revert, so it must only read the page.
    std::function<void(OptionsPage *)> expectStored;
    // Called after the defaults were restored on the page but before anything is saved.
    std::function<void(OptionsPage *)> expectDefaults;
    // Starts from the reloaded stored values, so controls it leaves alone still hold what was
    // stored. It must leave the page with unsaved changes.
    std::function<void(OptionsPage *)> edit;
    // Keys of the settings file with their values after Apply.
    QList<std::pair<QString, QString>> saved;
    // Keys the page does not show: Apply leaves their stored text alone.
    QStringList untouched;
    // Stays false for rows that leave it out.
    bool asksForRestart = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const PageCase &c, std::ostream *os)
{
    *os << c.label;
}

// Turns the generic page a row receives into its concrete class. A row whose page name and class
// do not match is reported here.
template<typename Page>
Page *as(OptionsPage *page)
{
    auto *typed = qobject_cast<Page *>(page);
    EXPECT_NE(typed, nullptr);
    return typed;
}

// A full key is this prefix, the section and the member name, as in
// "profile/work/login/m_userName". The "work" in it is the profile the fixture opens. Both
// prefixes must be defined above kCases, because objects in one source file are initialized in
// order of definition.
const QString kWork = QStringLiteral("profile/work/");
const QString kCommon = QStringLiteral("common_configs/");

// Serves both as the stored value and as the text expected after Apply, so the two cannot drift
// apart.
ApplicationLoggerConfig storedLogger()
{
    // The Diagnostics page shows this as console off, file on, size 2 and count 5. The size is
    // held in bytes, and 2 * 1024 * 1024 appears as 2 in the size box.
    return ApplicationLoggerConfig(false, true, LogSeverity::Warning, 2 * 1024 * 1024, 5, false, QString(), QString());
}

// Stored values are chosen to differ from the defaults wherever a row checks both, so that showing
// one for the other fails. The UiScale and FontEngine rows store nothing and begin from the
// defaults. To add a page, add a row; the test body needs no change.
const PageCase kCases[] = {
    {"Login", "options_dialog_impl::LoginOptionsPage",
     [](ApplicationConfig *, Profile *work) {
         // Every value set here differs from the default checked below, for example port 7777
         // against 0 and auto login off against on.
         LoginConfig login = LoginConfig::getFrom(work);
         login.setOmbrixServerHost(QStringLiteral("chat.example.org"));
         login.setOmbrixServerPort(7777);
         login.setUserName(QStringLiteral("alice"));
         // The password is checked on the page only; the saved list of this row names no key for
         // it.
         login.setPassword(QStringLiteral("S3cret-pass"));
         login.setAutoLoginEnabled(false);
         login.saveTo(work);
     },
     [](OptionsPage *p) {
         auto *page = as<LoginOptionsPage>(p);
         EXPECT_EQ(page->hostField()->text(), "chat.example.org");
         EXPECT_EQ(page->portField()->text(), "7777");
         EXPECT_EQ(page->userNameField()->text(), "alice");
         EXPECT_EQ(page->passwordField()->text(), "S3cret-pass");
         EXPECT_FALSE(page->autoLoginBox()->isChecked());
     },
     [](OptionsPage *p) {
         auto *page = as<LoginOptionsPage>(p);
         EXPECT_EQ(page->hostField()->text(), "");
         // An unset port appears as the text "0", not as an empty field.
         EXPECT_EQ(page->portField()->text(), "0");
         EXPECT_EQ(page->userNameField()->text(), "");
         EXPECT_EQ(page->passwordField()->text(), "");
         EXPECT_TRUE(page->autoLoginBox()->isChecked());
     },
     [](OptionsPage *p) { as<LoginOptionsPage>(p)->hostField()->setText(QStringLiteral("  other.example.org ")); },
     {{kWork + "login/m_chatServerHost", "other.example.org"},
      {kWork + "login/m_chatServerPort", "7777"},
      {kWork + "login/m_userName", "alice"},
      {kWork + "login/m_isAutoLoginEnabled", "FALSE"}},
     {}},
    {"Proxy", "options_dialog_impl::NetworkProxyOptionsPage",
     [](ApplicationConfig *, Profile *work) {
         // Starts from a default object rather than from the stored section, so the values set
         // below are all that differs from the defaults.
         NetworkProxyConfig proxy;
         proxy.setProxyEnabled(true);
         proxy.setProxyServerHost(QStringLiteral("proxy.example.org"));
         proxy.setProxyServerPort(1080);
         proxy.setProxyUserName(QStringLiteral("bob"));
         proxy.setProxyUserPassword(QStringLiteral("Proxy-pw"));
         proxy.saveTo(work);
     },
     [](OptionsPage *p) {
         auto *page = as<NetworkProxyOptionsPage>(p);
         EXPECT_TRUE(page->socks5Box()->isChecked());
         // The fields are enabled because the proxy box is checked; the defaults below show the
         // opposite.
         EXPECT_TRUE(page->hostField()->isEnabled());
         EXPECT_EQ(page->hostField()->text(), "proxy.example.org");
         EXPECT_EQ(page->portField()->text(), "1080");
         EXPECT_EQ(page->userField()->text(), "bob");
         EXPECT_EQ(page->passwordField()->text(), "Proxy-pw");
     },
     [](OptionsPage *p) {
         auto *page = as<NetworkProxyOptionsPage>(p);
         EXPECT_FALSE(page->socks5Box()->isChecked());
         // The casts give the braced list one element type. With the proxy off, which is the
         // default, all four fields are disabled.
         for (QWidget *field : {static_cast<QWidget *>(page->hostField()), static_cast<QWidget *>(page->portField()),
                                static_cast<QWidget *>(page->userField()),
                                static_cast<QWidget *>(page->passwordField())})
             EXPECT_FALSE(field->isEnabled());
         // Restoring defaults clears the fields as well as disabling them, so no stored host or
         // user stays visible.
         EXPECT_EQ(page->hostField()->text(), "");
         EXPECT_EQ(page->portField()->text(), "0");
         EXPECT_EQ(page->userField()->text(), "");
         EXPECT_EQ(page->passwordField()->text(), "");
     },
     [](OptionsPage *p) { as<NetworkProxyOptionsPage>(p)->portField()->setText(QStringLiteral("1081")); },
     {{kWork + "network-proxy/m_isProxyEnabled", "TRUE"},
      {kWork + "network-proxy/m_proxyServerHost", "proxy.example.org"},
      {kWork + "network-proxy/m_proxyServerPort", "1081"},
      {kWork + "network-proxy/m_proxyUserName", "bob"}},
     {}},
    {"Presence", "options_dialog_impl::MyPresenceStatusOptionsPage",
     [](ApplicationConfig *, Profile *work) {
         MyPresenceStatusConfig presence = MyPresenceStatusConfig::getFrom(work);
         // The detector is off while a timeout of 30 is stored, which checks that a disabled
         // setting keeps its value.
         presence.setUserIdleDetectorEnabled(false);
         presence.setUserIdleDetectorTimeoutInMinutes(30);
         presence.setUserIdleWhenScreensaverIsActiveEnabled(false);
         presence.setUserIdleWhenSystemIsLockedEnabled(false);
         presence.setUsePeriodicCameraShotsForMyUserPicture(true);
         presence.setTakeNewCameraShotInterval(10);
         presence.setCameraShotResolution(64);
         presence.saveTo(work);
     },
     [](OptionsPage *p) {
         auto *page = as<MyPresenceStatusOptionsPage>(p);
         EXPECT_FALSE(page->idleBox()->isChecked());
         // The spin box shows 30 although it is disabled, and Apply still writes 30 for it.
         EXPECT_EQ(page->minutesSpinBox()->value(), 30);
         EXPECT_FALSE(page->minutesSpinBox()->isEnabled());
         EXPECT_FALSE(page->screensaverBox()->isChecked());
         EXPECT_FALSE(page->lockedBox()->isChecked());
         LivePresenceSettingsWidget *live = page->livePresence();
         EXPECT_TRUE(live->cameraShotsBox()->isChecked());
         EXPECT_TRUE(live->intervalSpinBox()->isEnabled());
         EXPECT_EQ(live->intervalSpinBox()->value(), 10);
         // Spin box, slider and caption present one number. A resolution of 64 must appear in all
         // three, in the caption as the square "[64x64]".
         EXPECT_EQ(live->resolutionSpinBox()->value(), 64);
         EXPECT_EQ(live->resolutionSlider()->value(), 64);
         EXPECT_EQ(live->resolutionCaption()->text(), "Camera shot resolution [64x64]");
     },
     [](OptionsPage *p) {
         auto *page = as<MyPresenceStatusOptionsPage>(p);
         EXPECT_TRUE(page->idleBox()->isChecked());
         // The default of 15 differs from the stored 30, so this line fails if the defaults were
         // not restored.
         EXPECT_EQ(page->minutesSpinBox()->value(), 15);
         EXPECT_TRUE(page->screensaverBox()->isChecked());
         EXPECT_TRUE(page->lockedBox()->isChecked());
         LivePresenceSettingsWidget *live = page->livePresence();
         EXPECT_FALSE(live->cameraShotsBox()->isChecked());
         // Camera shots are off by default, which disables the captions, the unit and both ways of
         // entering the resolution.
         for (QWidget *control :
              {static_cast<QWidget *>(live->intervalCaption()), static_cast<QWidget *>(live->intervalSpinBox()),
               static_cast<QWidget *>(live->intervalUnit()), static_cast<QWidget *>(live->resolutionCaption()),
               static_cast<QWidget *>(live->resolutionSlider()), static_cast<QWidget *>(live->resolutionSpinBox())})
             EXPECT_FALSE(control->isEnabled());
         // Disabled controls still show their defaults, 5 and 32, not the stored 10 and 64.
         EXPECT_EQ(live->intervalSpinBox()->value(), 5);
         EXPECT_EQ(live->resolutionSpinBox()->value(), 32);
         EXPECT_EQ(live->resolutionCaption()->text(), "Camera shot resolution [32x32]");
     },
     [](OptionsPage *p) {
         LivePresenceSettingsWidget *live = as<MyPresenceStatusOptionsPage>(p)->livePresence();
         // Moving the slider must update the spin box and caption at once, before anything is
         // saved. Apply then stores 100, while the interval of 10 and the timeout of 30 stay as
         // stored.
         live->resolutionSlider()->setValue(100);
         EXPECT_EQ(live->resolutionSpinBox()->value(), 100);
         EXPECT_EQ(live->resolutionCaption()->text(), "Camera shot resolution [100x100]");
     },
     {{kWork + "my-presence-status/m_cameraShotResolution", "100"},
      {kWork + "my-presence-status/m_takeNewCameraShotInterval", "10"},
      {kWork + "my-presence-status/m_userIdleDetectorTimeoutInMinutes", "30"},
      {kWork + "my-presence-status/m_isUserIdleDetectorEnabled", "FALSE"},
      {kWork + "my-presence-status/m_isUsePeriodicCameraShotsForMyUserPicture", "TRUE"}},
     {}},
    {"AudioStreamer", "options_dialog_impl::AudioStreamerOptionsPage",
     [](ApplicationConfig *, Profile *work) {
         // This page edits three sections of the profile, and the saved list below checks keys
         // from each of them.
         AudioProcessingConfig processing = AudioProcessingConfig::getFrom(work);
         processing.setGainControllerEnabled(false);
         processing.setMaxGainDb(40);
         // Enum values are stored as numbers: this one is expected in the file as "3".
         processing.setNoiseSuppressionLevel(NoiseSuppressionLevel::VeryHigh);
         processing.saveTo(work);
         VoipStreamingConfig voip = VoipStreamingConfig::getFrom(work);
         // Enables the voice call sliders, which are disabled by default. Without it the edit
         // below would act on a disabled slider.
         voip.setModernStreamerEnabled(true);
         voip.setAudioPacketDuration(AudioPacketDuration::HighStability);
         // The same enum reads differently in the two sections: Ultra is 32 kbps for calls, while
         // Low is 64 kbps for streaming.
         voip.setAudioQualityLevel(AudioQualityLevel::Ultra);
         voip.saveTo(work);
         AudioStreamingConfig streaming = AudioStreamingConfig::getFrom(work);
         // Differs on purpose from the duration set for calls. They appear as "10 ms" and "40 ms"
         // and are stored as 0 and 2, so a mix-up of the two sections would fail.
         streaming.setAudioPacketDuration(AudioPacketDuration::LowLatency);
         streaming.setAudioQualityLevel(AudioQualityLevel::Low);
         streaming.saveTo(work);
     },
     [](OptionsPage *p) {
         auto *page = as<AudioStreamerOptionsPage>(p);
         EXPECT_FALSE(page->gainControlBox()->isChecked());
         // Gain control is off, yet its slider keeps the stored 40.
         EXPECT_EQ(page->maxGain().slider->value(), 40);
         EXPECT_EQ(page->maxGain().value->text(), "40 dB");
         // A caption and slider of one row and the value label of another stand for the whole
         // group that gain control disables.
         for (QWidget *w : {static_cast<QWidget *>(page->maxGain().caption), static_cast<QWidget *>(page->maxGain().slider),
                            static_cast<QWidget *>(page->maxGainPerSecond().value)})
             EXPECT_FALSE(w->isEnabled());
         EXPECT_EQ(page->noiseSuppressionLevel().value->text(), "VeryHigh");
         EXPECT_TRUE(page->modernStreamerBox()->isChecked());
         EXPECT_TRUE(page->voipQuality().slider->isEnabled());
         EXPECT_EQ(page->voipPacketDuration().value->text(), "40 ms");
         EXPECT_EQ(page->voipQuality().value->text(), "32 kbps");
         EXPECT_EQ(page->streamingPacketDuration().value->text(), "10 ms");
         EXPECT_EQ(page->streamingQuality().value->text(), "64 kbps");
         // isVisibleTo() asks whether the slider would show if the page did, so it does not depend
         // on the current page. The slider is hidden, but its value is loaded and must survive
         // Apply.
         EXPECT_FALSE(page->streamingQuality().slider->isVisibleTo(page));
     },
     [](OptionsPage *p) {
         auto *page = as<AudioStreamerOptionsPage>(p);
         EXPECT_TRUE(page->echoCancellationBox()->isChecked());
         EXPECT_TRUE(page->gainControlBox()->isChecked());
         EXPECT_EQ(page->maxGain().value->text(), "30 dB");
         EXPECT_EQ(page->maxGainPerSecond().value->text(), "4 dB");
         EXPECT_EQ(page->noiseSuppressionLevel().value->text(), "Moderate");
         EXPECT_FALSE(page->modernStreamerBox()->isChecked());
         // The modern streamer is off by default, and the call quality and silence suppression
         // depend on it.
         EXPECT_FALSE(page->voipQuality().slider->isEnabled());
         EXPECT_FALSE(page->silenceSuppressionBox()->isEnabled());
         // Disabled does not mean unchecked: the box keeps its default of on.
         EXPECT_TRUE(page->silenceSuppressionBox()->isChecked());
         EXPECT_EQ(page->voipPacketDuration().value->text(), "20 ms");
         EXPECT_EQ(page->voipQuality().value->text(), "24 kbps");
         EXPECT_FALSE(page->rnNoiseBox()->isChecked());
         // These are slider positions, not milliseconds or kilobits.
         EXPECT_EQ(page->streamingPacketDuration().slider->value(), 1);
         EXPECT_EQ(page->streamingQuality().slider->value(), 2);
     },
     [](OptionsPage *p) {
         auto *page = as<AudioStreamerOptionsPage>(p);
         // Using the slider's minimum avoids a fixed position. It is the level stored as "0",
         // which for calls reads 12 kbps.
         page->voipQuality().slider->setValue(page->voipQuality().slider->minimum());
         EXPECT_EQ(page->voipQuality().value->text(), "12 kbps");
     },
     {{kWork + "voip-streaming/m_audioQualityLevel", "0"},
      {kWork + "voip-streaming/m_audioPacketDuration", "2"},
      {kWork + "audio-processing/m_isGainControllerEnabled", "FALSE"},
      {kWork + "audio-processing/m_maxGainDb", "40"},
      {kWork + "audio-processing/m_noiseSuppressionLevel", "3"},
      {kWork + "audio-streaming/m_audioPacketDuration", "0"},
      {kWork + "audio-streaming/m_audioQualityLevel", "0"}},
     {}},
    {"Folders", "options_dialog_impl::FoldersOptionsPage",
     [](ApplicationConfig *, Profile *work) {
         // Four paths are stored, but the page shows just the first two. The other two are listed
         // as untouched and must come through Apply unchanged.
         FoldersConfig folders = FoldersConfig::getFrom(work);
         folders.setDownloadDirPath(QStringLiteral("/srv/downloads"));
         folders.m_meetingRecordsDirPath = QStringLiteral("/srv/meetings");
         folders.m_fileShareDirPath = QStringLiteral("/srv/share");
         folders.m_saveAsDialogStartingDirPath = QStringLiteral("/srv/save-as");
         folders.saveTo(work);
     },
     [](OptionsPage *p) {
         auto *page = as<FoldersOptionsPage>(p);
         EXPECT_EQ(page->downloadDirField()->text(), "/srv/downloads");
         EXPECT_EQ(page->meetingRecordsDirField()->text(), "/srv/meetings");
         // The fields cannot be typed into, which is why the edit of this row goes through
         // setDownloadDir() instead of setText().
         EXPECT_TRUE(page->downloadDirField()->isReadOnly());
         EXPECT_TRUE(page->meetingRecordsDirField()->isReadOnly());
     },
     [](OptionsPage *p) {
         auto *page = as<FoldersOptionsPage>(p);
         // The default depends on the platform and the user, so the expected path is built from
         // the same standard location plus the application's folder.
         EXPECT_EQ(page->downloadDirField()->text(),
                   QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/Ombrix");
         // Records go under the documents location, not under the downloads one.
         EXPECT_EQ(page->meetingRecordsDirField()->text(),
                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Ombrix_Records");
     },
     [](OptionsPage *p) { as<FoldersOptionsPage>(p)->setDownloadDir(QStringLiteral("/srv/other")); },
     {{kWork + "folders-config/m_downloadDirPath", "/srv/other"},
      {kWork + "folders-config/m_meetingRecordsDirPath", "/srv/meetings"}},
     {kWork + "folders-config/m_fileShareDirPath", kWork + "folders-config/m_saveAsDialogStartingDirPath"}},
    {"General", "options_dialog_impl::GeneralOptionsPage",
     [](ApplicationConfig *config, Profile *) {
         GeneralConfig general = GeneralConfig::getFrom(config);
         general.m_isMinimizeToSystemTrayOnClose = false;
         general.m_isStatusBarVisible = true;
         // Split is not the default, so the edit to single is a real change, stored as "0".
         general.m_viewMode = ViewMode::Split;
         // The language has no check on this page. It is stored so that the untouched list can
         // show that Apply leaves it alone.
         general.m_languageCode = Tr::German;
         general.saveTo(config);
     },
     [](OptionsPage *p) {
         auto *page = as<GeneralOptionsPage>(p);
         // The fixture reports that there is no system tray, and the box must show the stored
         // value all the same.
         EXPECT_FALSE(page->closeToTrayBox()->isChecked());
         EXPECT_TRUE(page->statusBarBox()->isChecked());
         // The two boxes show one setting, the view mode, so exactly one of them is expected to be
         // checked.
         EXPECT_TRUE(page->splitBox()->isChecked());
         EXPECT_FALSE(page->singleBox()->isChecked());
     },
     [](OptionsPage *p) {
         auto *page = as<GeneralOptionsPage>(p);
         // Covers the settings that are on by default. The box's own text is added to the message,
         // since the loop hides which box failed.
         for (MCheckBox *on : {page->closeToTrayBox(), page->unreadCountBox(), page->blinkBox(),
                               page->startWithSystemBox(), page->mainMenuBox(), page->singleBox()})
             EXPECT_TRUE(on->isChecked()) << on->text().toStdString();
         // The status bar and split view were stored as on, so here they must have gone back to
         // off.
         for (MCheckBox *off : {page->minimizeToTrayBox(), page->minimizeOnStartupBox(), page->statusBarBox(),
                                page->splitBox()})
             EXPECT_FALSE(off->isChecked()) << off->text().toStdString();
     },
     [](OptionsPage *p) { as<GeneralOptionsPage>(p)->singleBox()->setChecked(true); },
     {{kCommon + "general/m_viewMode", "0"},
      {kCommon + "general/m_isMinimizeToSystemTrayOnClose", "FALSE"},
      {kCommon + "general/m_isStatusBarVisible", "TRUE"}},
     {kCommon + "general/m_languageCode"}},
    {"FontZoom", "options_dialog_impl::FontsAndUiScaleOptionsPage",
     [](ApplicationConfig *config, Profile *) {
         FontsAndUiScaleConfig fonts = FontsAndUiScaleConfig::getFrom(config);
         fonts.m_textMessageFontZoomPercent = 150;
         // The scale and the engine are stored before the dialog opens, so they are no change made
         // in it. This row edits just the zoom and expects no restart, although both values differ
         // from the defaults.
         fonts.m_uiScalePercent = 150;
         fonts.m_fontEngineType = FontEngineType::Direct2D;
         fonts.saveTo(config);
     },
     [](OptionsPage *p) {
         auto *page = as<FontsAndUiScaleOptionsPage>(p);
         EXPECT_EQ(page->textMessageFont()->zoomPercent(), 150);
         // Nothing was stored for the monospaced font, so it stays at 100 while the message font
         // shows 150. The two zooms are independent.
         EXPECT_EQ(page->monospacedFont()->zoomPercent(), 100);
         EXPECT_EQ(page->uiScale()->uiScalePercent(), 150);
         EXPECT_EQ(page->fontEngine()->fontEngineType(), FontEngineType::Direct2D);
         EXPECT_TRUE(page->textMessageFontGroup()->isVisibleTo(page));
         EXPECT_TRUE(page->monospacedFontGroup()->isVisibleTo(page));
         // The scale and engine groups are hidden here, yet their widgets hold the stored values.
         // Apply must keep the scale at 150 rather than reset it.
         EXPECT_FALSE(page->uiScaleGroup()->isVisibleTo(page));
         EXPECT_FALSE(page->fontEngineGroup()->isVisibleTo(page));
     },
     [](OptionsPage *p) {
         auto *page = as<FontsAndUiScaleOptionsPage>(p);
         EXPECT_EQ(page->textMessageFont()->zoomPercent(), 100);
         EXPECT_EQ(page->uiScale()->uiScalePercent(), 100);
         // The default engine is FreeType, so the stored Direct2D must be gone from both the value
         // and its button.
         EXPECT_EQ(page->fontEngine()->fontEngineType(), FontEngineType::FreeType);
         EXPECT_FALSE(page->fontEngine()->direct2DButton()->isChecked());
     },
     [](OptionsPage *p) { as<FontsAndUiScaleOptionsPage>(p)->textMessageFont()->setZoomPercent(125); },
     {{kCommon + "fonts-and-ui-scale/m_textMessageFontZoomPercent", "125"},
      {kCommon + "fonts-and-ui-scale/m_uiScalePercent", "150"}},
     {}, false},
    {"UiScale", "options_dialog_impl::FontsAndUiScaleOptionsPage",
     [](ApplicationConfig *, Profile *) {},
     [](OptionsPage *p) { EXPECT_EQ(as<FontsAndUiScaleOptionsPage>(p)->uiScale()->uiScalePercent(), 100); },
     [](OptionsPage *p) { EXPECT_EQ(as<FontsAndUiScaleOptionsPage>(p)->uiScale()->uiScalePercent(), 100); },
     [](OptionsPage *p) { as<FontsAndUiScaleOptionsPage>(p)->uiScale()->setUiScalePercent(175); },
     {{kCommon + "fonts-and-ui-scale/m_uiScalePercent", "175"}},
     {}, true},
    {"FontEngine", "options_dialog_impl::FontsAndUiScaleOptionsPage",
     [](ApplicationConfig *, Profile *) {},
     [](OptionsPage *p) {
         // With nothing stored, the page already shows the default, so the defaults check of this
         // row is empty. Switching to Direct2D is then a real change, stored as "2", and asks for
         // a restart.
         EXPECT_EQ(as<FontsAndUiScaleOptionsPage>(p)->fontEngine()->fontEngineType(), FontEngineType::FreeType);
     },
     [](OptionsPage *) {},
     [](OptionsPage *p) { as<FontsAndUiScaleOptionsPage>(p)->fontEngine()->setFontEngineType(FontEngineType::Direct2D); },
     {{kCommon + "fonts-and-ui-scale/m_fontEngineType", "2"}},
     {}, true},
    {"MessageEditor", "options_dialog_impl::TextMessageEditorOptionsPage",
     [](ApplicationConfig *config, Profile *) {
         TextMessageEditorConfig editor = TextMessageEditorConfig::getFrom(config);
         // Three different values tell the stages apart: 4 is stored, 0 is the default and 6 is
         // the edit.
         editor.m_enterKeyBehavior = 4;
         editor.saveTo(config);
     },
     [](OptionsPage *p) {
         EXPECT_EQ(as<TextMessageEditorOptionsPage>(p)->enterKeyBehaviorWidget()->value().toInt(), 4);
     },
     [](OptionsPage *p) {
         EXPECT_EQ(as<TextMessageEditorOptionsPage>(p)->enterKeyBehaviorWidget()->value().toInt(), 0);
     },
     [](OptionsPage *p) {
         as<TextMessageEditorOptionsPage>(p)->enterKeyBehaviorWidget()->setValue(EnterKeyBehavior::fromInt(6));
     },
     {{kCommon + "text-message-editor/m_enterKeyBehavior", "6"}},
     {}},
    {"Diagnostics", "options_dialog_impl::DiagnosticsOptionsPage",
     [](ApplicationConfig *config, Profile *) {
         DiagnosticsConfig diagnostics = DiagnosticsConfig::getFrom(config);
         // The logger's settings are kept as one hex text. The edit of this row touches only the
         // video echo, so Apply must write back exactly the same text.
         diagnostics.setApplicationLoggerConfig(storedLogger().toHex());
         diagnostics.setVoiceEchoEnabled(true);
         diagnostics.saveTo(config);
     },
     [](OptionsPage *p) {
         auto *page = as<DiagnosticsOptionsPage>(p);
         EXPECT_FALSE(page->loggerSettings()->consoleSwitch()->isChecked());
         EXPECT_TRUE(page->loggerSettings()->fileSwitch()->isChecked());
         EXPECT_EQ(page->loggerSettings()->sizeBox()->value(), 2);
         EXPECT_EQ(page->loggerSettings()->countBox()->value(), 5);
         EXPECT_TRUE(page->voiceEchoBox()->isChecked());
         // Off in the stored state, so that the edit, which turns it on, changes something.
         EXPECT_FALSE(page->videoEchoBox()->isChecked());
     },
     [](OptionsPage *p) {
         // The empty default text is the null configuration: the quiet one shows, as the
         // shell applies it.
         auto *page = as<DiagnosticsOptionsPage>(p);
         EXPECT_FALSE(page->loggerSettings()->consoleSwitch()->isChecked());
         EXPECT_FALSE(page->loggerSettings()->fileSwitch()->isChecked());
         // Size 1 and count 10 replace the stored 2 and 5, which shows that the logger's controls
         // were reset too.
         EXPECT_EQ(page->loggerSettings()->sizeBox()->value(), 1);
         EXPECT_EQ(page->loggerSettings()->countBox()->value(), 10);
         EXPECT_FALSE(page->voiceEchoBox()->isChecked());
     },
     [](OptionsPage *p) { as<DiagnosticsOptionsPage>(p)->videoEchoBox()->setChecked(true); },
     {{kCommon + "diagnostics/m_isVideoEchoEnabled", "TRUE"},
      {kCommon + "diagnostics/m_isVoiceEchoEnabled", "TRUE"},
      {kCommon + "diagnostics/m_applicationLoggerConfig", storedLogger().toHex()}},
     {}},
};

// The fixture already derives from GoogleTest's test class, so only the parameter interface is
// added. Each row runs on its own fixture object, with SetUp and TearDown around it.
class OwnPagesTest : public OptionsDialogFixture, public ::testing::WithParamInterface<PageCase>
{
};

// Takes one row through a full cycle: store, open, restore defaults, revert, edit, apply. The
// order matters, because the revert must bring the stored values back after the defaults were
// shown, and the edit must then be the only difference when Apply runs.
TEST_P(OwnPagesTest, LoadsEditsAndSavesOnlyItsOwnKeys)
{
    const PageCase &c = GetParam();
    c.store(config(), m_work);
    waitForTurn();
    // Read before the dialog opens, so a key rewritten by merely opening it would be noticed as
    // well.
    QStringList untouchedBefore;
    for (const QString &key : c.untouched)
        untouchedBefore.append(stored(key));

    OmbrixOptionsWidget *widget = open(m_work);
    // pageNamed() also builds the page, so the controls that the row's functions read exist from
    // here on.
    OptionsPage *page = pageNamed(widget, QString::fromLatin1(c.pageName));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->hasUnsavedChanges()) << "loading is no edit";
    c.expectStored(page);

    // Emits the label's click as a user would cause it. This changes the controls only; nothing is
    // written until Apply.
    restoreDefaults(page);
    c.expectDefaults(page);
    // Loads the settings again, which must also clear any mark left by restoring the defaults.
    revert(widget);
    EXPECT_FALSE(page->hasUnsavedChanges());
    c.expectStored(page);

    c.edit(page);
    EXPECT_TRUE(page->hasUnsavedChanges());
    // The edit of one page must also mark the whole window as modified.
    EXPECT_TRUE(widget->impl()->isWindowModified());
    apply(widget);
    EXPECT_FALSE(page->hasUnsavedChanges());
    // Compares the text in the file, where booleans are "TRUE" and "FALSE". The Login row types "
    // other.example.org " and expects "other.example.org", so surrounding spaces are dropped on
    // the way.
    for (const auto &[key, value] : c.saved)
        EXPECT_EQ(stored(key), value) << key.toStdString();
    // Compares each key by position with the list read at the start, so both lists must keep the
    // same order.
    for (int i = 0; i < c.untouched.size(); ++i)
        EXPECT_EQ(stored(c.untouched.at(i)), untouchedBefore.at(i)) << c.untouched.at(i).toStdString();
    // Changing the scale from 100 to 175 sets this flag, while changing the font zoom from 150 to
    // 125 does not.
    EXPECT_EQ(config()->isAppRestartRequired(), c.asksForRestart);
    // The notice does not exist until a restart is needed, so its mere presence is compared with
    // the row.
    EXPECT_EQ(widget->impl()->appRestartRequiredBox() != nullptr, c.asksForRestart) << "the restart notice";
    // Clears the flag that the restart rows raise, so that it does not outlast the test body.
    config()->setAppRestartRequired(false);
}

// Names each test after its row, for example
// "Pages/OwnPagesTest.LoadsEditsAndSavesOnlyItsOwnKeys/Login", instead of by its index. A row can
// then be run alone with a filter, and moving rows does not rename tests.
INSTANTIATE_TEST_SUITE_P(Pages, OwnPagesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PageCase> &info) { return std::string(info.param.label); });

} // namespace
