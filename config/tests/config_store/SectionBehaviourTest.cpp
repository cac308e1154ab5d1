/*
 * Exercises rules of the config sections that a plain default or round-trip check would miss:
 * trimming, clamping, rounding, fallbacks for unknown numbers and what counts as equal. The tests
 * build their own sections, change them through setters, public fields or an Opts tree, and read
 * them back through accessors or toOpts. Where an error message is part of the rule, a LogCapture
 * must exist before the failing call and is cleared between groups of checks.
 */
#include "ConfigTestSupport.h"

#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/AudioPacketDuration.h"
#include "config_sections/AudioQualityLevel.h"
#include "config_sections/FoldersConfig.h"
#include "config_sections/FontEngineType.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "config_sections/MainWindowUiConfig.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "config_sections/NoiseSuppressionLevel.h"
#include "config_sections/PaletteConfig.h"
#include "config_sections/ViewMode.h"
#include "config_sections/VoipStreamingConfig.h"
#include "testkit/LogCapture.h"
#include "testkit/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace {

// An unknown number can arrive by two routes: fromInt logs it and returns a valid value, whereas a
// wrapper built from a cast keeps the number and falls back only when asked for a derived figure.
TEST(EnumerationsTest, TablesAndFallbacks)
{
    EXPECT_EQ(AudioPacketDuration(AudioPacketDuration::LowLatency).toMilliseconds(), 10);
    EXPECT_EQ(AudioPacketDuration(AudioPacketDuration::Balanced).toMilliseconds(), 20);
    EXPECT_EQ(AudioPacketDuration(AudioPacketDuration::HighStability).toMilliseconds(), 40);
    EXPECT_EQ(AudioPacketDuration(AudioPacketDuration::UltraStability).toMilliseconds(), 60);
    EXPECT_EQ(AudioQualityLevel(AudioQualityLevel::Low).toVoipBitrate(), 12000);
    EXPECT_EQ(AudioQualityLevel(AudioQualityLevel::Ultra).toVoipBitrate(), 32000);
    EXPECT_EQ(AudioQualityLevel(AudioQualityLevel::Low).toAudioStreamingBitrate(), 64000);
    EXPECT_EQ(AudioQualityLevel(AudioQualityLevel::Ultra).toAudioStreamingBitrate(), 128000);
    EXPECT_EQ(NoiseSuppressionLevel(NoiseSuppressionLevel::VeryHigh).name(), "VeryHigh");
    EXPECT_EQ(AudioPacketDuration(AudioPacketDuration::HighStability).name(), "HighStability");

    testkit::LogCapture log;
    // The fallback is not the lowest or nearest value: -1 as a quality level gives High, not Low.
    EXPECT_EQ(AudioPacketDuration::fromInt(4), AudioPacketDuration::Balanced);
    EXPECT_EQ(AudioQualityLevel::fromInt(-1), AudioQualityLevel::High);
    EXPECT_EQ(NoiseSuppressionLevel::fromInt(4), NoiseSuppressionLevel::Moderate);
    EXPECT_EQ(ViewMode::fromInt(3), ViewMode::Single);
    EXPECT_EQ(FontEngineType::fromInt(-1), FontEngineType::Unknown);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList({"Unexpected intValue: 4", "Unexpected intValue: -1", "Unexpected intValue: 4",
                           "Unexpected value: 3", "Unexpected value: -1"}));
    log.clear();

    // The cast skips fromInt, so the wrapper really holds 9: name() prints the number, while
    // toMilliseconds() gives the 20 of Balanced.
    const auto raw = AudioPacketDuration(static_cast<AudioPacketDuration::Value>(9));
    EXPECT_EQ(raw.name(), "9");
    EXPECT_EQ(raw.toMilliseconds(), 20);
    EXPECT_EQ(AudioQualityLevel(static_cast<AudioQualityLevel::Value>(7)).toAudioStreamingBitrate(), 96000);
    EXPECT_EQ(ViewMode(static_cast<ViewMode::Value>(300)).name(), "300");
    // Four lookups but two messages: 9 is logged once although two methods met it, and the bitrate
    // fallback for 7 is silent.
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList({"Unexpected m_value: 9", "Unexpected m_value: 300"}));

    EXPECT_EQ(ViewMode::all().size(), 3);
    EXPECT_EQ(FontEngineType::all().size(), 4);
    EXPECT_EQ(FontEngineType::osStandard(), FontEngineType::FreeType);
}

TEST(AudioDevicesConfigTest, VolumesCompareFuzzilyDevicesExactly)
{
    AudioDevicesConfig a;
    AudioDevicesConfig b;
    a.setAudioOutputDeviceVolume(0.7);
    // A difference of 1e-15 is rounding noise and must not make a section look changed; a step of
    // 0.01 must.
    b.setAudioOutputDeviceVolume(0.7 + 1e-15);
    EXPECT_EQ(a, b);
    b.setAudioOutputDeviceVolume(0.71);
    EXPECT_NE(a, b);
    AudioDevicesConfig c;
    AudioDevicesConfig d;
    c.setAudioInputDevice(MediaDeviceInfo("id-1", "Mic"));
    d.setAudioInputDevice(MediaDeviceInfo("id-2", "Mic"));
    EXPECT_NE(c, d);
}

// One valid login is the base, and each rejected variant is a fresh copy with a single field
// spoiled, so a failure points at the check for that field.
TEST(LoginConfigTest, SettersTrimAndValidityFollowsTheValidators)
{
    LoginConfig login;
    EXPECT_FALSE(login.isValidForLogin());
    login.setOmbrixServerHost("  chat.example.org ");
    login.setOmbrixServerPort(7000);
    login.setUserName(" alice ");
    login.setPassword(" x ");
    EXPECT_EQ(login.ombrixServerHost(), "chat.example.org");
    EXPECT_EQ(login.userName(), "alice");
    EXPECT_EQ(login.password(), "x");
    EXPECT_TRUE(login.isValidForLogin());

    LoginConfig bad = login;
    bad.setPassword(QString(129, QLatin1Char('p')));
    EXPECT_FALSE(bad.isValidForLogin());
    bad = login;
    bad.setOmbrixServerPort(0);
    EXPECT_FALSE(bad.isValidForLogin());
    for (const char *host : {"a..b", "host.", ".host"}) {
        bad = login;
        bad.setOmbrixServerHost(host);
        EXPECT_FALSE(bad.isValidForLogin()) << host;
    }

    LoginConfig upper = login;
    upper.setOmbrixServerHost("Chat.example.org");
    EXPECT_NE(upper, login);
    EXPECT_FALSE(upper.isSameHostPortUserName(login));
    // Password and auto-login belong to full equality but not to the host, port and user name
    // check, which still recognises the same account.
    LoginConfig otherPassword = login;
    otherPassword.setPassword("y");
    otherPassword.setAutoLoginEnabled(false);
    EXPECT_NE(otherPassword, login);
    EXPECT_TRUE(otherPassword.isSameHostPortUserName(login));

    // The tree holds the password only scrambled, and reads back equal.
    const Opts opts = login.toOpts();
    EXPECT_NE(opts.getString("m_password", ""), "x");
    // An empty string would also differ from "x", so this line is needed to prove that something
    // was stored.
    EXPECT_FALSE(opts.getString("m_password", "").isEmpty());
    LoginConfig reread;
    reread.fromOpts(opts);
    EXPECT_EQ(reread, login);
}

TEST(MyPresenceStatusConfigTest, AccessorsClampStoredValuesDoNot)
{
    MyPresenceStatusConfig a;
    MyPresenceStatusConfig b;
    // 0 and -5 are kept as given and both read as 1, yet the sections differ, because equality
    // looks at the stored numbers and not at the clamped results.
    a.setTakeNewCameraShotInterval(0);
    b.setTakeNewCameraShotInterval(-5);
    EXPECT_EQ(a.takeNewCameraShotInterval(), 1);
    EXPECT_EQ(b.takeNewCameraShotInterval(), 1);
    EXPECT_NE(a, b);
    a.setCameraShotResolution(4);
    EXPECT_EQ(a.cameraShotResolution(), 8);
    a.setCameraShotResolution(1000);
    EXPECT_EQ(a.cameraShotResolution(), 256);
}

TEST(VoipStreamingConfigTest, EverySettingTakesPartInEquality)
{
    VoipStreamingConfig a;
    VoipStreamingConfig b;
    // The modern streamer is off here and silence suppression still counts: equality must not skip
    // one setting because of another.
    b.setSilenceSuppressionEnabled(false);
    EXPECT_FALSE(a.isModernStreamerEnabled());
    EXPECT_NE(a, b);
}

TEST(FontsAndUiScaleConfigTest, RoundingAndFamilies)
{
    // Pairs of input and expected result. The nearest step of 25 wins: 112 is 12 from 100 and 13
    // from 125, so it goes down, while 113 goes up. Values outside the range go to its ends, 0 to
    // 100 and 400 to 200.
    const int cases[][2] = {{112, 100}, {113, 125}, {137, 125}, {138, 150}, {90, 100}, {250, 200},
                            {110, 100}, {190, 200}, {0, 100}, {400, 200}, {175, 175}};
    for (const auto &c : cases)
        EXPECT_EQ(FontsAndUiScaleConfig::roundUiScalePercentToValidValue(c[0]), c[1]) << c[0];
    EXPECT_EQ(FontsAndUiScaleConfig::uiScalePercentValidValues(), QList<int>({100, 125, 150, 175, 200}));

    FontsAndUiScaleConfig stored;
    stored.m_monospacedFontFamily = "Stored Mono";
    EXPECT_EQ(stored.monospacedFontFamily(), "Stored Mono");
    // With no family stored the accessor supplies one but leaves the field empty, so the section
    // keeps meaning "use the default" and does not freeze one machine's font.
    FontsAndUiScaleConfig empty;
    const QString resolved = empty.monospacedFontFamily();
    EXPECT_EQ(empty.m_monospacedFontFamily, "");
    FontsAndUiScaleConfig explicitFamily;
    explicitFamily.m_monospacedFontFamily = resolved;
    // Both show the same font, but only one names it. The resolved name must be non-empty, or the
    // two would be equal.
    EXPECT_NE(explicitFamily, empty);
    EXPECT_EQ(empty.toOpts().getString("m_monospacedFontFamily", "x"), "");
    EXPECT_FALSE(empty.textMessageFontFamily().isNull());
}

TEST(MainWindowUiConfigTest, TabOrdersCompareElementByElement)
{
    MainWindowUiConfig joined;
    // Joined with commas, both orders give "a,b", so comparing joined text would call them equal.
    joined.m_profileTabOrder = {"a,b"};
    MainWindowUiConfig split;
    split.m_profileTabOrder = {"a", "b"};
    EXPECT_NE(joined, split);
    MainWindowUiConfig reordered;
    reordered.m_profileTabOrder = {"b", "a"};
    EXPECT_NE(split, reordered);
    MainWindowUiConfig same;
    same.m_profileTabOrder = {"a", "b"};
    EXPECT_EQ(split, same);
}

TEST(RoomWidgetPrefsTest, StoredFormAndDefaults)
{
    const RoomWidgetPrefs prefs(5, QRect(10, 20, 300, 200), 60, true, 180);
    // Pinned literally because this text is what the settings hold: a change in field order or
    // width would make saved preferences unreadable.
    EXPECT_EQ(prefs.toHexString(), "080500000000000000220a000000140000002c010000c8000000023c010106b4000000");
    RoomWidgetPrefs read;
    ASSERT_TRUE(RoomWidgetPrefs::fromHexString(prefs.toHexString(), &read));
    EXPECT_EQ(read, prefs);

    const RoomWidgetPrefs nullGeometry(7, QRect(), 0, false, 0);
    ASSERT_TRUE(RoomWidgetPrefs::fromHexString(nullGeometry.toHexString(), &read));
    EXPECT_TRUE(read.m_screenSharingControlGeometry.isNull());
    EXPECT_NE(RoomWidgetPrefs(), RoomWidgetPrefs(0, QRect(), 0, false, 0));

    // A sixth element is ignored; an Int16 where the Int8 belongs is not read.
    ArgList extra = prefs.toArgs();
    extra.appendInt32(1);
    EXPECT_TRUE(RoomWidgetPrefs::fromArgs(extra, &read));
    ArgList wrongType;
    wrongType.appendInt64(5);
    wrongType.appendRect(QRect());
    wrongType.appendInt16(60);
    wrongType.appendBool(true);
    wrongType.appendInt32(180);
    testkit::LogCapture log;
    // read still holds the last successful result; the reset makes isNull() below speak for the
    // failed call.
    read = RoomWidgetPrefs();
    EXPECT_FALSE(RoomWidgetPrefs::fromArgs(wrongType, &read));
    EXPECT_TRUE(read.isNull());
    EXPECT_TRUE(log.messages(QtCriticalMsg).value(0).startsWith("Wrong args:"));

    log.clear();
    // One hex digit is half a byte, so decoding fails and two layers log it. "ff" below decodes
    // and fails one step later, when arguments are read from the byte.
    EXPECT_FALSE(RoomWidgetPrefs::fromHexString("0", &read));
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 2); // "Wrong hexEncoded arg:" and "Wrong hexString:"
    log.clear();
    EXPECT_FALSE(RoomWidgetPrefs::fromHexString("ff", &read));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Wrong serializedArgs: \"ff\""});

    MainWidgetUiConfig config;
    // An unknown room gets usable defaults carrying the requested id. The lookup must not insert
    // them, or reading would add a key to the saved tree; find(42) checks this.
    const RoomWidgetPrefs fresh = config.roomWidgetPrefs(42);
    EXPECT_FALSE(fresh.isNull());
    EXPECT_EQ(fresh.m_roomId, 42);
    EXPECT_TRUE(fresh.m_screenSharingControlGeometry.isNull());
    EXPECT_EQ(fresh.m_screenSharingPictureQuality, 0);
    EXPECT_TRUE(fresh.m_isRoomSideBarVisible);
    EXPECT_EQ(fresh.m_roomSideBarWidthInDip, 180);
    EXPECT_TRUE(config.roomWidgetPrefsMap().find(42).isNull());

    // Added as 9, 3, 5 and written as 3, 5, 9: the output follows the room id, not the order of
    // insertion. mid(5) skips the five fixed settings.
    config.setRoomWidgetPrefs(RoomWidgetPrefs(9, QRect(), 0, true, 1));
    config.setRoomWidgetPrefs(RoomWidgetPrefs(3, QRect(), 0, true, 1));
    config.setRoomWidgetPrefs(prefs);
    const QStringList lines = config_test::valueLines(config.toOpts());
    EXPECT_EQ(lines.mid(5), QStringList({"RoomWidgetPrefs[3]=" + RoomWidgetPrefs(3, QRect(), 0, true, 1).toHexString(),
                                         "RoomWidgetPrefs[5]=" + prefs.toHexString(),
                                         "RoomWidgetPrefs[9]=" + RoomWidgetPrefs(9, QRect(), 0, true, 1).toHexString()}));
    EXPECT_EQ(config.roomWidgetPrefs(5), prefs);
}

TEST(PaletteConfigTest, TintsAndSystemMode)
{
    const QList<QColor> &tints = PaletteConfig::predefinedTints();
    ASSERT_EQ(tints.size(), 8);
    EXPECT_EQ(tints.first().name(), "#0a73ff");
    EXPECT_EQ(tints.last().name(), "#989898");
    for (const QColor &tint : tints)
        EXPECT_EQ(tint.alpha(), 255);
    EXPECT_EQ(&PaletteConfig::predefinedTints(), &tints);

    PaletteConfig palette;
    // System mode stays off both when set here and when the stored tree below says TRUE.
    palette.setUseSystemMode(true);
    EXPECT_FALSE(palette.m_useSystemMode);

    Opts stored;
    stored.putString("m_useSystemMode", "TRUE");
    stored.putString("m_isDarkMode", "FALSE");
    stored.putString("m_tintColorDark", "#FF8800");
    // Qt reads eight digits as #AARRGGBB, so 80 is the alpha. It is kept in memory but dropped on
    // writing, where the form is #rrggbb.
    stored.putString("m_tintColorLight", "#80ff0000");
    palette.fromOpts(stored);
    EXPECT_FALSE(palette.m_useSystemMode);
    EXPECT_FALSE(palette.m_isDarkMode);
    EXPECT_EQ(palette.m_tintColorLight.alpha(), 0x80);
    const Opts written = palette.toOpts();
    EXPECT_EQ(written.getString("m_tintColorDark", ""), "#ff8800");
    EXPECT_EQ(written.getString("m_tintColorLight", ""), "#ff0000");
    stored.putString("m_tintColorLight", "red");
    palette.fromOpts(stored);
    EXPECT_EQ(palette.toOpts().getString("m_tintColorLight", ""), "#ff0000");

    PaletteConfig other = palette;
    other.m_lightnessLight = 1;
    EXPECT_NE(other, palette);
}

TEST(FoldersConfigTest, DefaultsFollowTheUsersFolders)
{
    // Has to come first, because the default paths are worked out from the user's folders when a
    // FoldersConfig is constructed.
    testkit::TempHome home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    // Only this folder is created. The download and records defaults do not need theirs to exist,
    // but the file share default does.
    QDir(root).mkpath("Schreibtisch");
    QFile userDirs(home.configHome() + "/user-dirs.dirs");
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    // The German names show that the paths come from this file and not from fixed English names.
    // $HOME is expanded, and the slash after Dokumente does not double up in the result.
    userDirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                   "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                   "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n");
    userDirs.close();

    FoldersConfig folders;
    EXPECT_EQ(folders.downloadDirPath(), root + "/Downloads/Ombrix");
    EXPECT_EQ(folders.m_saveAsDialogStartingDirPath, root + "/Downloads/Ombrix");
    EXPECT_EQ(folders.m_meetingRecordsDirPath, root + "/Dokumente/Ombrix_Records");
    EXPECT_EQ(folders.m_fileShareDirPath, root + "/Schreibtisch");

    // No desktop folder: the file share folder stays empty.
    QDir(root + "/Schreibtisch").removeRecursively();
    EXPECT_EQ(FoldersConfig::defaultFileShareDirPath(), "");

    Opts stored;
    // Stored paths are kept letter by letter: neither the trailing slash nor the /./ is
    // normalised.
    stored.putString("m_downloadDirPath", "/data/in/");
    stored.putString("m_meetingRecordsDirPath", "/data/./rec");
    folders.fromOpts(stored);
    EXPECT_EQ(folders.downloadDirPath(), "/data/in/");
    EXPECT_EQ(folders.toOpts().getString("m_meetingRecordsDirPath", ""), "/data/./rec");

    // An empty path is written as empty but read back as the default, so clearing the folder lasts
    // only until the next load.
    folders.setDownloadDirPath("");
    const Opts written = folders.toOpts();
    EXPECT_EQ(written.getString("m_downloadDirPath", "x"), "");
    FoldersConfig reread;
    reread.fromOpts(written);
    EXPECT_EQ(reread.downloadDirPath(), root + "/Downloads/Ombrix");

    FoldersConfig a;
    FoldersConfig b;
    b.m_saveAsDialogStartingDirPath = "/elsewhere";
    EXPECT_NE(a, b);
}

} // namespace
