/*
 * Runs the settings layer against a real QSettings file: whole option trees and single keys
 * through OptsUtil, sets of sections through ConfigSectionUtil, and a write that cannot succeed.
 * Results are checked from two sides, by reading back through the same layer and by listing the
 * stored entries with storedValues as "key=value" strings. Where data goes through a local
 * QSettings, it has to be destroyed or synced before the file is looked at.
 */
#include "ConfigTestSupport.h"

#include "application_config/impl/ConfigSectionUtil.h"
#include "application_config/impl/OptsUtil.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/GeneralConfig.h"
#include "testkit/LogCapture.h"

#include <QDir>
#include <QSettings>

using namespace application_config_core_impl;
using config_test::SettingsFileTest;

namespace {

// Covers a string, a bool and a nested key; the bool is stored as the text TRUE, which the first
// test reads back as a string.
Opts exampleTree()
{
    Opts opts;
    opts.putString("a", "1");
    opts.putBool("b", true);
    opts.putString("c/d", "2");
    return opts;
}

TEST_F(SettingsFileTest, WriteReplacesTheGroupAndReadsBackInStoreOrder)
{
    {
        // The inner scope matters: the QSettings destructor writes pending changes out before
        // storedValues looks.
        QSettings settings;
        settings.setValue("p/s/old", "gone soon");
        settings.setValue("p/other", "kept");
        OptsUtil::write("p/s", exampleTree(), &settings);
    }
    // Writing "p/s" drops its earlier entry "old" but leaves the sibling "p/other" alone.
    EXPECT_EQ(storedValues("p"), QStringList({"other=kept", "s/a=1", "s/b=TRUE", "s/c/d=2"}));
    QSettings settings;
    const Opts read = OptsUtil::read("p/s", &settings);
    EXPECT_EQ(read.getString("a", ""), "1");
    EXPECT_EQ(read.getString("b", ""), "TRUE");
    EXPECT_EQ(read.getString("c/d", ""), "2");
    EXPECT_EQ(read.getString("old", "absent"), "absent");

    // An empty tree still replaces the group, so it clears everything under "p/s". This QSettings
    // stays alive, hence the explicit sync.
    OptsUtil::write("p/s", Opts(), &settings);
    settings.sync();
    EXPECT_TRUE(storedValues("p/s").isEmpty());
    EXPECT_EQ(OptsUtil::read("p/s", &settings), Opts());
}

TEST_F(SettingsFileTest, ValuesWithReservedCharactersSurviveTheFile)
{
    Opts opts;
    // Commas, quotes and outer spaces are what a list encoding could split or trim on: "one, two"
    // must come back as one item, not two.
    opts.putStringList("L", {"one, two", "\"three\"", " four "});
    opts.putString("csv", "1,2,3");
    opts.putString("semi", "a;b=c#d");
    opts.putString("key with spaces/and%percent", "x");
    {
        QSettings settings;
        OptsUtil::write("K", opts, &settings);
    }
    QSettings settings;
    const Opts read = OptsUtil::read("K", &settings);
    EXPECT_EQ(read.getStringList("L", QStringList()), QStringList({"one, two", "\"three\"", " four "}));
    EXPECT_EQ(read.getString("csv", ""), "1,2,3");
    EXPECT_EQ(read.getString("semi", ""), "a;b=c#d");
    EXPECT_EQ(read.getString("key with spaces/and%percent", ""), "x");
}

TEST_F(SettingsFileTest, SingleKeyOperations)
{
    EXPECT_EQ(OptsUtil::readString("g", "k", "dflt"), "dflt");
    EXPECT_TRUE(OptsUtil::writeString("g", "k", "v"));
    EXPECT_EQ(OptsUtil::readString("g", "k", "dflt"), "v");

    EXPECT_TRUE(OptsUtil::writeString("g", "x", "value"));
    // "g/x" is now both a value and a group with a child; enumKeys lists "x" once and does not
    // descend to "y".
    EXPECT_TRUE(OptsUtil::writeString("g/x", "y", "child value"));
    EXPECT_EQ(OptsUtil::enumKeys("g"), QStringList({"k", "x"}));
    EXPECT_TRUE(OptsUtil::enumKeys("absent").isEmpty());

    // Removes the value "x" together with its child "x/y", so just "k" is left.
    EXPECT_TRUE(OptsUtil::deleteKey("g/x"));
    EXPECT_EQ(storedValues("g"), QStringList{"k=v"});
    // Deleting a key that does not exist counts as success and changes nothing.
    EXPECT_TRUE(OptsUtil::deleteKey("absent"));
    EXPECT_EQ(storedValues("g"), QStringList{"k=v"});
}

TEST_F(SettingsFileTest, SectionSetsUnderNormalisedPrefixes)
{
    DiagnosticsConfig diagnostics;
    diagnostics.setVoiceEchoEnabled(true);
    GeneralConfig general;
    general.m_isStatusBarVisible = true;
    ConfigSections sections({diagnostics.clone(), general.clone()});
    // "p//q/" and, further down, "p/./q" both end up as "p/q".
    ASSERT_TRUE(ConfigSectionUtil::save("p//q/", sections));
    EXPECT_TRUE(storedValues("p/q/diagnostics").contains("m_isVoiceEchoEnabled=TRUE"));

    OptsUtil::writeString("p/q/unrelated", "k", "stays");
    DiagnosticsConfig changed;
    changed.setVideoEchoEnabled(true);
    // Saves one section of the two: the set replaces its own sections only, so the general section
    // and the unrelated group under the same prefix must survive.
    ASSERT_TRUE(ConfigSectionUtil::save("p/./q", ConfigSections({changed.clone()})));
    EXPECT_EQ(OptsUtil::readString("p/q/unrelated", "k", ""), "stays");
    EXPECT_TRUE(storedValues("p/q/general").contains("m_isStatusBarVisible=TRUE"));

    ConfigSections loaded({new DiagnosticsConfig, new GeneralConfig});
    ConfigSectionUtil::load("p/q", &loaded);
    EXPECT_EQ(DiagnosticsConfig::getFrom(loaded), changed);
    EXPECT_EQ(GeneralConfig::getFrom(loaded), general);

    ConfigSections empty({new DiagnosticsConfig});
    // Starts from a non-default value, so the check below shows that loading from a prefix with
    // nothing stored resets the section instead of leaving it as it was.
    static_cast<DiagnosticsConfig *>(empty.sections().first())->setVoiceEchoEnabled(true);
    ConfigSectionUtil::load("nothing/here", &empty);
    EXPECT_EQ(DiagnosticsConfig::getFrom(empty), DiagnosticsConfig());
}

TEST_F(SettingsFileTest, FailedWriteIsLoggedAndReported)
{
    const QString fileName = settingsFileName();
    QFile::remove(fileName);
    ASSERT_TRUE(QDir().mkpath(fileName)); // a folder where the file should be
    testkit::LogCapture log;
    // Both results are kept and checked after the folder is removed, so that a fatal assertion
    // cannot leave it behind for the next test.
    const bool written = OptsUtil::writeString("g", "k", "v");
    const bool saved = ConfigSectionUtil::save("common_configs", ConfigSections({new DiagnosticsConfig}));
    QDir(fileName).removeRecursively();
    EXPECT_FALSE(written);
    EXPECT_FALSE(saved);
    ASSERT_FALSE(log.messages(QtCriticalMsg).isEmpty());
    EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith("Cannot write the settings file"));
}

} // namespace
