// Every typed section driven from one table: its defaults from an empty tree, a round
// trip through the real settings file, and stored values that do not parse.
#include "ConfigTestSupport.h"

#include "application_config/impl/ConfigSectionUtil.h"
#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/AudioProcessingConfig.h"
#include "config_sections/AudioStreamingConfig.h"
#include "config_sections/CameraConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/FoldersConfig.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "config_sections/MainWindowUiConfig.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "config_sections/PaletteConfig.h"
#include "config_sections/PushNotificationsConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "config_sections/VoipStreamingConfig.h"
#include "testkit/LogCapture.h"

#include <functional>
#include <memory>

using application_config_core_impl::ConfigSectionUtil;
using config_test::SettingsFileTest;

namespace {

// All values of a tree as "path=value", each node's values before its children.
void flatten(const Opts &opts, const QString &prefix, QStringList *lines)
{
    // Values come first, and defaultLines relies on that order. A list sits in a child node, so an
    // empty tab order shows up as "m_profileTabOrder/Size=0": the child's key, a slash, then the
    // key inside it.
    for (const auto &e : opts.values().entries())
        *lines << prefix + e.key + QLatin1Char('=') + e.value;
    for (const auto &e : opts.children().entries())
        flatten(*e.value, prefix + e.key + QLatin1Char('/'), lines);
}

// Starts with an empty prefix, so the paths are relative to the section and do not contain its
// sub-key.
QStringList flatten(const Opts &opts)
{
    QStringList lines;
    flatten(opts, QString(), &lines);
    return lines;
}

// One row for one section class. The default and round-trip tests run over all rows and the
// bad-value test borrows makeDefault, so a new setting has to be added both to defaultLines, in
// toOpts order, and to makeChanged.
struct SectionCase
{
    // Compared with the section's own className() and used as the lookup key for BadValueCase
    // rows.
    QString className;
    // Group that holds the section's values in the settings file, below the name passed to save or
    // load.
    QString subKey;
    // Builds a new object on every call; the caller has to take ownership of it.
    std::function<ConfigSection *()> makeDefault;
    // toOpts of a default section, in order.
    QStringList defaultLines;
    // A section in which every setting differs from its default.
    std::function<ConfigSection *()> makeChanged;
};

// Wraps a change in a factory: each call makes a default T and runs the change over it. T has to
// be named by the caller, while F is deduced from the lambda.
template <typename T, typename F>
std::function<ConfigSection *()> changed(F change)
{
    // Captured by copy, because the parameter is gone by the time the factory runs.
    return [change] {
        auto *section = new T;
        change(*section);
        return section;
    };
}

template <typename T>
std::function<ConfigSection *()> byDefault()
{
    return [] { return new T; };
}

// Builds the table anew on each call. The FoldersConfig row asks for the default paths at that
// moment, so its expected lines fit only sections created while the user's folders stay the same.
QList<SectionCase> sectionCases()
{
    return {
        {"AudioDevicesConfig", "audio-devices", byDefault<AudioDevicesConfig>(),
         {"m_audioInputDeviceId=", "m_audioInputDeviceName=", "m_audioInputDeviceVolume=1", "m_audioOutputDeviceId=",
          "m_audioOutputDeviceName=", "m_audioOutputDeviceVolume=1", "m_ringingDeviceId=", "m_ringingDeviceName="},
         changed<AudioDevicesConfig>([](AudioDevicesConfig &s) {
             // The comma matters: in its INI format QSettings takes an unquoted comma as a list
             // separator, so the name must be written and read as one string.
             s.setAudioInputDevice(MediaDeviceInfo("in-id", "Microphone, USB"));
             s.setAudioInputDeviceVolume(0.5);
             // This device has only an id and the ringing device below only a name; either half
             // must survive without the other.
             s.setAudioOutputDevice(MediaDeviceInfo("out-id", ""));
             s.setAudioOutputDeviceVolume(1.75);
             s.setRingingDevice(MediaDeviceInfo("", "Ringer"));
         })},
        {"CameraConfig", "camera-config", byDefault<CameraConfig>(), {"m_cameraDeviceId=", "m_cameraDeviceName="},
         changed<CameraConfig>([](CameraConfig &s) { s.setCameraDevice(MediaDeviceInfo("/dev/video0", "Cam")); })},
        {"AudioProcessingConfig", "audio-processing", byDefault<AudioProcessingConfig>(),
         {"m_isEchoCancellerEnabled=TRUE", "m_isGainControllerEnabled=TRUE", "m_maxGainDb=30",
          "m_maxGainDbPerSecond=4", "m_isHighPassFilterEnabled=TRUE", "m_isNoiseSuppressionEnabled=TRUE",
          "m_noiseSuppressionLevel=1", "m_isRnNoiseProcessorEnabled=FALSE"},
         changed<AudioProcessingConfig>([](AudioProcessingConfig &s) {
             s.setEchoCancellerEnabled(false);
             s.setGainControllerEnabled(false);
             // A negative gain is a legal setting: a stored -5 is also read back as -5, without
             // clamping or a message.
             s.setMaxGainDb(-5);
             s.setMaxGainDbPerSecond(1000);
             s.setHighPassFilterEnabled(false);
             s.setNoiseSuppressionEnabled(false);
             s.setNoiseSuppressionLevel(NoiseSuppressionLevel::VeryHigh);
             s.setRnNoiseProcessorEnabled(true);
         })},
        {"VoipStreamingConfig", "voip-streaming", byDefault<VoipStreamingConfig>(),
         {"m_isModernStreamerEnabled=FALSE", "m_isSilenceSuppressionEnabled=TRUE", "m_audioPacketDuration=1",
          "m_audioQualityLevel=2"},
         changed<VoipStreamingConfig>([](VoipStreamingConfig &s) {
             s.setModernStreamerEnabled(true);
             s.setSilenceSuppressionEnabled(false);
             s.setAudioPacketDuration(AudioPacketDuration::LowLatency);
             s.setAudioQualityLevel(AudioQualityLevel::Ultra);
         })},
        {"AudioStreamingConfig", "audio-streaming", byDefault<AudioStreamingConfig>(),
         {"m_audioPacketDuration=1", "m_audioQualityLevel=2"},
         changed<AudioStreamingConfig>([](AudioStreamingConfig &s) {
             // The two keys here are the same as in VoipStreamingConfig, so only the sub-key keeps
             // the sections apart in the file.
             s.setAudioPacketDuration(AudioPacketDuration::UltraStability);
             s.setAudioQualityLevel(AudioQualityLevel::Low);
         })},
        {"LoginConfig", "login", byDefault<LoginConfig>(),
         {"m_chatServerHost=", "m_chatServerPort=0", "m_userName=", "m_isAutoLoginEnabled=TRUE", "m_password="},
         changed<LoginConfig>([](LoginConfig &s) {
             // The setter trims, so what gets saved is already "chat.example.org". Loading does
             // not trim the host, and a padded one in the file would come back padded.
             s.setOmbrixServerHost(" chat.example.org ");
             s.setOmbrixServerPort(7000);
             s.setUserName(" alice ");
             // Comma and quotes have a meaning in the settings format. The password is also
             // scrambled on the way out, so the text has to survive both steps.
             s.setPassword(" pa55, \"word\" ");
             s.setAutoLoginEnabled(false);
         })},
        {"NetworkProxyConfig", "network-proxy", byDefault<NetworkProxyConfig>(),
         {"m_isProxyEnabled=FALSE", "m_proxyServerHost=", "m_proxyServerPort=0", "m_proxyUserName=",
          "m_proxyUserPassword="},
         changed<NetworkProxyConfig>([](NetworkProxyConfig &s) {
             s.setProxyEnabled(true);
             // The later comparison is with this section and not with the literals, so the test
             // makes no claim about whether these setters trim.
             s.setProxyServerHost(" proxy.local ");
             s.setProxyServerPort(1080);
             s.setProxyUserName(" bob ");
             s.setProxyUserPassword(" proxy secret ");
         })},
        {"PushNotificationsConfig", "push-notifications", byDefault<PushNotificationsConfig>(),
         {"m_userPushNotificationOptions=01010c050000000203050607"},
         changed<PushNotificationsConfig>([](PushNotificationsConfig &s) {
             // The flag and the set are packed into a single hex value, which is why this section
             // has only one key.
             s.setUserPushNotificationOptions(UserPushNotificationOptions(false, FlatSet<qint8>{2, 4}));
         })},
        {"MyPresenceStatusConfig", "my-presence-status", byDefault<MyPresenceStatusConfig>(),
         {"m_isUserIdleDetectorEnabled=TRUE", "m_userIdleDetectorTimeoutInMinutes=15",
          "m_isUserIdleWhenScreensaverIsActiveEnabled=TRUE", "m_isUserIdleWhenSystemIsLockedEnabled=TRUE",
          "m_takeNewCameraShotInterval=5", "m_cameraShotResolution=32",
          "m_isUsePeriodicCameraShotsForMyUserPicture=FALSE"},
         changed<MyPresenceStatusConfig>([](MyPresenceStatusConfig &s) {
             s.setUserIdleDetectorEnabled(false);
             s.setUserIdleDetectorTimeoutInMinutes(30);
             s.setUserIdleWhenScreensaverIsActiveEnabled(false);
             s.setUserIdleWhenSystemIsLockedEnabled(false);
             // This number and the 1000 below lie outside what the accessors return. They must
             // reach the file unchanged, since equality compares the stored numbers and not the
             // clamped 1 and 256.
             s.setTakeNewCameraShotInterval(-5);
             s.setCameraShotResolution(1000);
             s.setUsePeriodicCameraShotsForMyUserPicture(true);
         })},
        {"DiagnosticsConfig", "diagnostics", byDefault<DiagnosticsConfig>(),
         {"m_applicationLoggerConfig=", "m_isVoiceEchoEnabled=FALSE", "m_isScreenSharingEchoEnabled=FALSE",
          "m_isVideoEchoEnabled=FALSE"},
         changed<DiagnosticsConfig>([](DiagnosticsConfig &s) {
             s.setApplicationLoggerConfig("0a0b0c");
             s.setVoiceEchoEnabled(true);
             s.setScreenSharingEchoEnabled(true);
             s.setVideoEchoEnabled(true);
         })},
        {"GeneralConfig", "general", byDefault<GeneralConfig>(),
         {"m_isMinimizeToSystemTrayOnClose=TRUE", "m_isMinimizeToSystemTrayOnMinimize=FALSE", "m_viewMode=0",
          "m_isShowNumberOfUnreadMessagesOnSystemTrayIcon=TRUE", "m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon=TRUE",
          "m_isStartWhenOperatingSystemStarts=TRUE", "m_isMinimizeToSystemTrayOnStartup=FALSE",
          "m_isMainMenuVisible=TRUE", "m_isStatusBarVisible=FALSE", "m_languageCode=en"},
         changed<GeneralConfig>([](GeneralConfig &s) {
             // Each flag in this block gets the opposite of its line in the default list above.
             s.m_isMinimizeToSystemTrayOnClose = false;
             s.m_isMinimizeToSystemTrayOnMinimize = true;
             s.m_viewMode = ViewMode::Mobile;
             s.m_isShowNumberOfUnreadMessagesOnSystemTrayIcon = false;
             s.m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon = false;
             s.m_isStartWhenOperatingSystemStarts = false;
             s.m_isMinimizeToSystemTrayOnStartup = true;
             s.m_isMainMenuVisible = false;
             s.m_isStatusBarVisible = true;
             s.m_languageCode = Tr::Russian;
         })},
        {"FontsAndUiScaleConfig", "fonts-and-ui-scale", byDefault<FontsAndUiScaleConfig>(),
         {"m_textMessageFontZoomPercent=100", "m_textMessageFontFamily=", "m_monospacedFontZoomPercent=100",
          "m_monospacedFontFamily=", "m_uiScalePercent=100", "m_fontEngineType=1"},
         changed<FontsAndUiScaleConfig>([](FontsAndUiScaleConfig &s) {
             s.m_textMessageFontZoomPercent = 300;
             s.m_textMessageFontFamily = "Noto Sans";
             s.m_monospacedFontZoomPercent = 50;
             s.m_monospacedFontFamily = "Fira Code";
             // Has to be one of the valid steps, because loading rounds: 180 would come back as
             // 175 and the comparison would fail.
             s.m_uiScalePercent = 175;
             // Core Text belongs to Apple's systems, yet the value is expected back whatever
             // platform runs the test: loading does not tie the engine to the current system.
             s.m_fontEngineType = FontEngineType::CoreText;
         })},
        {"TextMessageEditorConfig", "text-message-editor", byDefault<TextMessageEditorConfig>(),
         {"m_enterKeyBehavior=0"},
         changed<TextMessageEditorConfig>([](TextMessageEditorConfig &s) { s.m_enterKeyBehavior = 42; })},
        {"MainWindowUiConfig", "main-window-ui", byDefault<MainWindowUiConfig>(),
         {"m_currentProfileTab=", "m_profileTabOrder/Size=0"},
         changed<MainWindowUiConfig>([](MainWindowUiConfig &s) {
             // The list gets a child node of its own instead of one joined value, so the comma in
             // the first name cannot split it. The last name checks text outside ASCII.
             s.m_profileTabOrder = {"work, home", "default", "Ünïcode profile"};
             s.m_currentProfileTab = "default";
         })},
        {"MainWidgetUiConfig", "main-widget-ui", byDefault<MainWidgetUiConfig>(),
         {"m_currentRoomId=-1", "m_roomHistory=", "m_navigationPaneWidthInDip=220", "m_openRoomWindows=",
          "m_issueFilterData="},
         changed<MainWidgetUiConfig>([](MainWidgetUiConfig &s) {
             s.m_currentRoomId = 77;
             s.m_roomHistory = {5, 3, 9};
             s.m_navigationPaneWidthInDip = 300;
             s.m_openRoomWindows = {1};
             s.m_issueFilterData = "filter, \"data\"";
             // Each room adds one key to the five fixed ones, so this section flattens to seven
             // lines. The negative id below gives the key "RoomWidgetPrefs[-3]", which has to be
             // accepted on load.
             s.setRoomWidgetPrefs(RoomWidgetPrefs(9, QRect(1, 2, 3, 4), 40, false, 200));
             s.setRoomWidgetPrefs(RoomWidgetPrefs(-3, QRect(), 0, true, 180));
         })},
        {"FoldersConfig", "folders-config", byDefault<FoldersConfig>(),
         {"m_fileShareDirPath=" + FoldersConfig::defaultFileShareDirPath(),
          "m_downloadDirPath=" + FoldersConfig::defaultDownloadDirPath(),
          "m_meetingRecordsDirPath=" + FoldersConfig::defaultMeetingRecordsDirPath(),
          "m_saveAsDialogStartingDirPath=" + FoldersConfig::defaultDownloadDirPath()},
         changed<FoldersConfig>([](FoldersConfig &s) {
             // The slash at the end and the /./ in the records path must come back unchanged, as
             // paths are not normalised.
             s.m_fileShareDirPath = "/data/share/";
             s.setDownloadDirPath("/data/in");
             s.m_meetingRecordsDirPath = "/data/./records";
             s.m_saveAsDialogStartingDirPath = "/tmp";
         })},
        {"PaletteConfig", "palette", byDefault<PaletteConfig>(),
         {"m_useSystemMode=FALSE", "m_isDarkMode=TRUE", "m_tintColorLight=#0a73ff", "m_tintColorDark=#0a73ff",
          "m_saturationDark=-85", "m_saturationLight=-95", "m_lightnessDark=0", "m_lightnessLight=0"},
         changed<PaletteConfig>([](PaletteConfig &s) {
             // m_useSystemMode is left alone: a stored TRUE is read as FALSE, so a section with it
             // switched on could not survive the round trip.
             s.m_isDarkMode = false;
             // Both tints are opaque because the written form has no alpha; a translucent one
             // would come back opaque.
             s.m_tintColorLight = QColor("#933396");
             s.m_tintColorDark = QColor("#ff8800");
             s.m_saturationDark = 10;
             s.m_saturationLight = 20;
             s.m_lightnessDark = -30;
             s.m_lightnessLight = 40;
         })},
    };
}

// Adds nothing to SettingsFileTest except a suite name of its own for the tests below.
class SectionTablesTest : public SettingsFileTest
{
};

TEST_F(SectionTablesTest, DefaultsFromAnEmptyTree)
{
    for (const SectionCase &c : sectionCases()) {
        SCOPED_TRACE(c.className.toStdString());
        std::unique_ptr<ConfigSection> section(c.makeDefault());
        EXPECT_EQ(section->className(), c.className);
        EXPECT_EQ(section->subKey(), c.subKey);
        EXPECT_EQ(flatten(section->toOpts()), c.defaultLines);

        // Reading an empty tree over a changed section restores every default.
        std::unique_ptr<ConfigSection> reread(c.makeChanged());
        // Guards the next check: if the changed section already equalled the default one, the
        // reset would prove nothing.
        EXPECT_FALSE(reread->onSubclassEquals(*section));
        // An empty tree has no keys at all, so fromOpts must give each field its default and empty
        // the room map as well; skipping missing keys would leave the changed values in place.
        reread->fromOpts(Opts());
        EXPECT_TRUE(reread->onSubclassEquals(*section));
    }
}

TEST_F(SectionTablesTest, RoundTripThroughTheSettingsFile)
{
    for (const SectionCase &c : sectionCases()) {
        SCOPED_TRACE(c.className.toStdString());
        std::unique_ptr<ConfigSection> original(c.makeChanged());
        // The container gets a clone, as original belongs to its unique_ptr and is compared again
        // below. A failed save ends the test, since the next steps read what it wrote.
        ASSERT_TRUE(ConfigSectionUtil::save("round-trip", ConfigSections({original->clone()})));

        // The values reach the file as text, each under its own key.
        const QStringList stored = storedValues("round-trip/" + c.subKey);
        // Only the number of keys is compared here. Sections saved by earlier rows do not disturb
        // it, because each has its own sub-key.
        EXPECT_EQ(stored.size(), flatten(original->toOpts()).size());

        // Starts from defaults, so the changed values can reach it only through the file.
        ConfigSections loaded({c.makeDefault()});
        ConfigSectionUtil::load("round-trip", &loaded);
        EXPECT_TRUE(loaded.sections().first()->onSubclassEquals(*original));

        // clone and onSubclassAssign copy every setting and the sub-key.
        std::unique_ptr<ConfigSection> clone(original->clone());
        EXPECT_TRUE(clone->onSubclassEquals(*original));
        std::unique_ptr<ConfigSection> assigned(c.makeDefault());
        // The target holds defaults beforehand, so a changed setting that onSubclassAssign missed
        // would show up as a difference.
        assigned->onSubclassAssign(*original);
        EXPECT_TRUE(assigned->onSubclassEquals(*original));
    }
}

// One stored text and what loading must make of it. Good values are included too, to show that
// they pass without a message.
struct BadValueCase
{
    const char *className;
    const char *key;
    const char *stored;
    const char *log; // a critical message, or a part of it; empty when none is expected
    // Runs on the loaded section, which arrives as the base type and is cast back by is().
    std::function<bool(const ConfigSection &)> holds;
};

// Turns a check on T into one on ConfigSection. The static_cast verifies nothing, so T must be the
// class that the row names in className; a mismatch compiles and is undefined behaviour. T is
// spelled out in each row because it cannot be deduced from a lambda.
template <typename T>
std::function<bool(const ConfigSection &)> is(std::function<bool(const T &)> check)
{
    return [check](const ConfigSection &s) { return check(static_cast<const T &>(s)); };
}

// Each row puts one value into an otherwise empty settings file, loads it over a default section,
// then checks both the critical messages and the result. Some substitutions are silent: a
// resolution of 4 reads as 8, a scale of 113 becomes 125, and an unknown colour gives the default.
TEST_F(SectionTablesTest, BadStoredValuesAreLoggedAndGiveDefaults)
{
    // Some rows sit just past a limit: 65536 is one more than a quint16 holds, 9223372036854775808
    // one more than a qint64. Case matters for the language code and for the RoomWidgetPrefs
    // prefix, whose lower-case form is passed over in silence, but booleans are put in capitals
    // first, so "maybe" is logged as "MAYBE". The doubled spaces in the expected messages are part
    // of the logged text.
    const BadValueCase cases[] = {
        {"AudioDevicesConfig", "m_audioInputDeviceVolume", "abc", "Cannot parse string \"abc\" as  double ",
         is<AudioDevicesConfig>([](auto &s) { return s.audioInputDeviceVolume() == 1.0; })},
        {"AudioDevicesConfig", "m_audioInputDeviceVolume", "0.5", "",
         is<AudioDevicesConfig>([](auto &s) { return s.audioInputDeviceVolume() == 0.5; })},
        {"AudioDevicesConfig", "m_audioInputDeviceId", "only-id", "",
         is<AudioDevicesConfig>([](auto &s) { return !s.audioInputDevice().isDefault(); })},
        {"AudioProcessingConfig", "m_noiseSuppressionLevel", "3", "",
         is<AudioProcessingConfig>([](auto &s) { return s.noiseSuppressionLevel() == NoiseSuppressionLevel::VeryHigh; })},
        {"AudioProcessingConfig", "m_noiseSuppressionLevel", "9", "Unexpected intValue: 9",
         is<AudioProcessingConfig>([](auto &s) { return s.noiseSuppressionLevel() == NoiseSuppressionLevel::Moderate; })},
        {"AudioProcessingConfig", "m_noiseSuppressionLevel", "x", "Cannot parse string \"x\" as  qint32 ",
         is<AudioProcessingConfig>([](auto &s) { return s.noiseSuppressionLevel() == NoiseSuppressionLevel::Moderate; })},
        {"AudioProcessingConfig", "m_maxGainDb", "-5", "",
         is<AudioProcessingConfig>([](auto &s) { return s.maxGainDb() == -5; })},
        {"AudioProcessingConfig", "m_isEchoCancellerEnabled", "maybe", "Invalid strValue: \"MAYBE\"",
         is<AudioProcessingConfig>([](auto &s) { return s.isEchoCancellerEnabled(); })},
        {"VoipStreamingConfig", "m_audioPacketDuration", "-1", "Unexpected intValue: -1",
         is<VoipStreamingConfig>([](auto &s) { return s.audioPacketDuration() == AudioPacketDuration::Balanced; })},
        {"AudioStreamingConfig", "m_audioQualityLevel", "4", "Unexpected intValue: 4",
         is<AudioStreamingConfig>([](auto &s) { return s.audioQualityLevel() == AudioQualityLevel::High; })},
        {"LoginConfig", "m_chatServerPort", "65536", "Cannot parse string \"65536\" as  quint16 ",
         is<LoginConfig>([](auto &s) { return s.ombrixServerPort() == 0; })},
        {"LoginConfig", "m_chatServerPort", "abc", "Cannot parse string \"abc\" as  quint16 ",
         is<LoginConfig>([](auto &s) { return s.ombrixServerPort() == 0; })},
        {"LoginConfig", "m_userName", "  alice  ", "", is<LoginConfig>([](auto &s) { return s.userName() == "alice"; })},
        {"LoginConfig", "m_chatServerHost", " host ", "",
         is<LoginConfig>([](auto &s) { return s.ombrixServerHost() == " host "; })},
        {"LoginConfig", "m_password", "not scrambled!", "", is<LoginConfig>([](auto &s) { return s.password().isEmpty(); })},
        {"NetworkProxyConfig", "m_proxyServerHost", " proxy ", "",
         is<NetworkProxyConfig>([](auto &s) { return s.proxyServerHost() == " proxy "; })},
        {"PushNotificationsConfig", "m_userPushNotificationOptions", "zz", "Wrong hexEncoded arg:",
         is<PushNotificationsConfig>([](auto &s) { return s.userPushNotificationOptions() == UserPushNotificationOptions(); })},
        {"PushNotificationsConfig", "m_userPushNotificationOptions", "abc", "Wrong hexEncoded arg:",
         is<PushNotificationsConfig>([](auto &s) { return s.userPushNotificationOptions() == UserPushNotificationOptions(); })},
        {"PushNotificationsConfig", "m_userPushNotificationOptions", "0102", "Cannot read",
         is<PushNotificationsConfig>([](auto &s) { return s.userPushNotificationOptions() == UserPushNotificationOptions(); })},
        {"PushNotificationsConfig", "m_userPushNotificationOptions", "", "",
         is<PushNotificationsConfig>([](auto &s) { return s.userPushNotificationOptions() == UserPushNotificationOptions(); })},
        {"MyPresenceStatusConfig", "m_takeNewCameraShotInterval", "100", "",
         is<MyPresenceStatusConfig>([](auto &s) { return s.takeNewCameraShotInterval() == 60; })},
        {"MyPresenceStatusConfig", "m_cameraShotResolution", "4", "",
         is<MyPresenceStatusConfig>([](auto &s) { return s.cameraShotResolution() == 8; })},
        {"GeneralConfig", "m_languageCode", "ru", "", is<GeneralConfig>([](auto &s) { return s.m_languageCode == Tr::Russian; })},
        {"GeneralConfig", "m_languageCode", "RU", "LanguageId not found by languageCode:",
         is<GeneralConfig>([](auto &s) { return s.m_languageCode == Tr::English; })},
        {"GeneralConfig", "m_viewMode", "2", "", is<GeneralConfig>([](auto &s) { return s.m_viewMode == ViewMode::Mobile; })},
        {"GeneralConfig", "m_viewMode", "5", "Unexpected value: 5",
         is<GeneralConfig>([](auto &s) { return s.m_viewMode == ViewMode::Single; })},
        {"GeneralConfig", "m_viewMode", "split", "Cannot parse string \"split\" as  qint32 ",
         is<GeneralConfig>([](auto &s) { return s.m_viewMode == ViewMode::Single; })},
        {"FontsAndUiScaleConfig", "m_uiScalePercent", "113", "",
         is<FontsAndUiScaleConfig>([](auto &s) { return s.m_uiScalePercent == 125; })},
        {"FontsAndUiScaleConfig", "m_uiScalePercent", "0", "",
         is<FontsAndUiScaleConfig>([](auto &s) { return s.m_uiScalePercent == 100; })},
        {"FontsAndUiScaleConfig", "m_fontEngineType", "7", "Unexpected value: 7",
         is<FontsAndUiScaleConfig>([](auto &s) { return s.m_fontEngineType == FontEngineType::Unknown; })},
        {"TextMessageEditorConfig", "m_enterKeyBehavior", "42", "",
         is<TextMessageEditorConfig>([](auto &s) { return s.m_enterKeyBehavior == 42; })},
        {"MainWidgetUiConfig", "m_roomHistory", "1,,2", "Cannot deserialize  qint64 list from string \"1,,2\"",
         is<MainWidgetUiConfig>([](auto &s) { return s.m_roomHistory.isEmpty(); })},
        {"MainWidgetUiConfig", "m_currentRoomId", "9223372036854775808", "as  qint64 ",
         is<MainWidgetUiConfig>([](auto &s) { return s.m_currentRoomId == -1; })},
        {"MainWidgetUiConfig", "RoomWidgetPrefs[abc]", "00", "Wrong key: \"RoomWidgetPrefs[abc]\"",
         is<MainWidgetUiConfig>([](auto &s) { return s.roomWidgetPrefsMap() == RoomWidgetPrefsMap(); })},
        {"MainWidgetUiConfig", "RoomWidgetPrefs[5]", "123", "Wrong hexString: \"123\"",
         is<MainWidgetUiConfig>([](auto &s) { return s.roomWidgetPrefsMap().find(5).isNull(); })},
        {"MainWidgetUiConfig", "RoomWidgetPrefs[5]", "", "Wrong args:",
         is<MainWidgetUiConfig>([](auto &s) { return s.roomWidgetPrefsMap().find(5).isNull(); })},
        {"MainWidgetUiConfig", "roomwidgetprefs[5]", "zz", "",
         is<MainWidgetUiConfig>([](auto &s) { return s.roomWidgetPrefsMap() == RoomWidgetPrefsMap(); })},
        {"FoldersConfig", "m_downloadDirPath", "", "",
         is<FoldersConfig>([](auto &s) { return s.downloadDirPath() == FoldersConfig::defaultDownloadDirPath(); })},
        {"PaletteConfig", "m_useSystemMode", "TRUE", "", is<PaletteConfig>([](auto &s) { return !s.m_useSystemMode; })},
        {"PaletteConfig", "m_tintColorDark", "nocolor", "",
         is<PaletteConfig>([](auto &s) { return s.m_tintColorDark == QColor("#0a73ff"); })},
        {"PaletteConfig", "m_saturationLight", "-", "Cannot parse string \"-\" as  qint32 ",
         is<PaletteConfig>([](auto &s) { return s.m_saturationLight == -95; })},
    };

    // Index from class name to factory, so that a row needs only the name and the sub-key is taken
    // from the section itself.
    QMap<QString, std::function<ConfigSection *()>> factories;
    for (const SectionCase &c : sectionCases())
        factories.insert(c.className, c.makeDefault);

    for (const BadValueCase &c : cases) {
        // Starts with a std::string because two char pointers cannot be joined with +. The trace
        // tells apart rows that share a class and key.
        SCOPED_TRACE(std::string(c.className) + " " + c.key + "=" + c.stored);
        // For an unknown name value() would return an empty std::function, and calling that throws
        // std::bad_function_call.
        ASSERT_TRUE(factories.contains(c.className));
        // Rows must not see each other's values: the "x" left in m_noiseSuppressionLevel would be
        // logged again in the m_maxGainDb row that follows, which expects no message.
        QSettings().clear();
        // Serves only to supply the sub-key; the section that gets loaded is a separate object.
        std::unique_ptr<ConfigSection> probe(factories.value(c.className)());
        {
            // The inner block destroys this object before load runs, and the QSettings destructor
            // writes out pending changes.
            QSettings settings;
            settings.setValue("bad/" + probe->subKey() + "/" + c.key, QString::fromUtf8(c.stored));
        }
        ConfigSections loaded({factories.value(c.className)()});
        // Created after the setup, so it collects the messages of load alone.
        testkit::LogCapture log;
        ConfigSectionUtil::load("bad", &loaded);
        const QStringList critical = log.messages(QtCriticalMsg);
        // An empty log text means that no critical message may appear at all, not that messages
        // are ignored.
        if (*c.log) {
            // One match is enough and further messages are tolerated, since a single bad value can
            // be logged by two layers, as with a broken hex string.
            const bool found = std::any_of(critical.cbegin(), critical.cend(),
                                           [&](const QString &m) { return m.contains(QString::fromUtf8(c.log)); });
            EXPECT_TRUE(found) << critical.join("\n").toStdString();
        } else {
            EXPECT_TRUE(critical.isEmpty()) << critical.join("\n").toStdString();
        }
        // Checked in both cases: a logged error still has to leave the section with the expected
        // value.
        EXPECT_TRUE(c.holds(*loaded.sections().first()));
    }
}

} // namespace
