/*
 * Tests a set of configuration sections that holds one section per class, ordered by class name.
 * The tests build small sets from new section objects and check lookup, uniting, equality, saving
 * into a set, reading with a fallback, and JSON output. Several of them compare addresses or
 * change one set and read another, to tell shared objects from copies. Log messages are captured
 * where a missing section must be reported.
 */
#include "ConfigTestSupport.h"

#include "application_config/ConfigSections.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "testkit/LogCapture.h"

#include <QJsonArray>

namespace {

// Keeps the order of the set, so comparing the result checks both the sorting and the members.
QStringList classNames(const ConfigSections &sections)
{
    QStringList names;
    for (const ConfigSection *s : sections.sections())
        names << s->className();
    return names;
}

GeneralConfig generalWithStatusBar(bool visible)
{
    GeneralConfig general;
    general.m_isStatusBarVisible = visible;
    return general;
}

TEST(ConfigSectionsTest, ListConstructionKeepsTheFirstOfEachClassSortedByName)
{
    // The pointer is kept so that the lookup below can prove that the set holds this very object,
    // and neither the second GeneralConfig nor a copy.
    auto *first = new GeneralConfig(generalWithStatusBar(true));
    const ConfigSections sections({first, new DiagnosticsConfig, new GeneralConfig});
    EXPECT_EQ(classNames(sections), QStringList({"DiagnosticsConfig", "GeneralConfig"}));
    EXPECT_EQ(sections.findConfigSectionByClassName("GeneralConfig"), first);
    // The lookup by class name is case-sensitive.
    EXPECT_EQ(sections.findConfigSectionByClassName("generalconfig"), nullptr);
}

TEST(ConfigSectionsTest, UniteTakesTheFirstSetsSectionAndCopies)
{
    const ConfigSections a({new GeneralConfig(generalWithStatusBar(true))});
    const ConfigSections b({new GeneralConfig(generalWithStatusBar(false)), new DiagnosticsConfig});
    // The two sets disagree on the status bar, so swapping the arguments must swap the result: a
    // gives true when it comes first, b gives false.
    EXPECT_TRUE(GeneralConfig::getFrom(ConfigSections::unite(a, b)).m_isStatusBarVisible);
    EXPECT_FALSE(GeneralConfig::getFrom(ConfigSections::unite(b, a)).m_isStatusBarVisible);

    const ConfigSections three({new TextMessageEditorConfig, new GeneralConfig, new DiagnosticsConfig});
    ConfigSections united = ConfigSections::unite(ConfigSections(), three);
    EXPECT_EQ(classNames(united), QStringList({"DiagnosticsConfig", "GeneralConfig", "TextMessageEditorConfig"}));
    // Changes the united set only. If it shared its sections with the source set, the source would
    // now show the status bar too.
    generalWithStatusBar(true).saveTo(&united);
    EXPECT_FALSE(GeneralConfig::getFrom(three).m_isStatusBarVisible);
    EXPECT_TRUE(GeneralConfig::getFrom(united).m_isStatusBarVisible);
}

TEST(ConfigSectionsTest, EqualityIsPositionalAndIgnoresSubKeys)
{
    EXPECT_EQ(ConfigSections(), ConfigSections());
    const ConfigSections ab({new DiagnosticsConfig, new GeneralConfig});
    EXPECT_EQ(ab, ConfigSections(ab));
    EXPECT_NE(ab, ConfigSections({new DiagnosticsConfig}));
    EXPECT_NE(ab, ConfigSections({new DiagnosticsConfig, new GeneralConfig(generalWithStatusBar(true))}));
    // Different classes at one position are unequal, and never compared as one class.
    EXPECT_NE(ab, ConfigSections({new DiagnosticsConfig, new LoginConfig}));

    // Clearing the copy must leave the original filled, which shows that the copy has its own
    // list.
    ConfigSections copy = ab;
    copy.clear();
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_FALSE(ab.isEmpty());
}

TEST(ConfigSectionsTest, SaveToASetAssignsTheSetsSection)
{
    testkit::LogCapture log;
    ConfigSections sections({new DiagnosticsConfig});
    DiagnosticsConfig changed;
    changed.setVideoEchoEnabled(true);
    changed.saveTo(&sections);
    EXPECT_EQ(DiagnosticsConfig::getFrom(sections), changed);
    EXPECT_TRUE(log.messages().isEmpty());

    // The set has no GeneralConfig, so the save logs a critical message and the set stays as it
    // was; saving never adds a section.
    GeneralConfig().saveTo(&sections);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{"ConfigSection type is not registered: GeneralConfig. Use ApplicationConfig::register* "
                          "methods to register this ConfigSection type."});
    EXPECT_EQ(classNames(sections), QStringList{"DiagnosticsConfig"});
}

TEST(ConfigSectionsTest, GetFromFallsBackToOneStaticDefault)
{
    testkit::LogCapture log;
    const ConfigSections empty;
    const GeneralConfig &first = GeneralConfig::getFrom(empty);
    const GeneralConfig &second = GeneralConfig::getFrom(empty);
    // Both calls return references, so the fallback must be one lasting object. Its address
    // differs from that of getDefault, although its content equals a fresh GeneralConfig.
    EXPECT_EQ(&first, &second);
    EXPECT_NE(&first, &GeneralConfig::getDefault());
    EXPECT_EQ(&GeneralConfig::getDefault(), &GeneralConfig::getDefault());
    EXPECT_EQ(first, GeneralConfig());
    // On an empty list value(0) gives an empty string, so a missing message fails the comparison
    // and does not crash the test.
    EXPECT_EQ(log.messages(QtCriticalMsg).value(0), "ConfigSection not found by configSectionClassName=GeneralConfig");
}

TEST(ConfigSectionsTest, JsonLeavesPasswordsOut)
{
    LoginConfig login;
    login.setPassword("hunter2");
    login.setUserName("alice");
    const QJsonObject json = login.toJson();
    EXPECT_EQ(json.value("subKey").toString(), "login");
    EXPECT_EQ(json.value("className").toString(), "LoginConfig");
    const QJsonObject tree = json.value("subsystemConfig").toObject();
    EXPECT_EQ(tree.value("m_userName").toString(), "alice");
    // The password was set above, so its key is missing because the output leaves it out, not
    // because there was nothing to write.
    EXPECT_FALSE(tree.contains("m_password"));
    // The set gets a clone from the heap, since login itself lives on the stack.
    EXPECT_EQ(ConfigSections({login.clone()}).toJson().size(), 1);
}

} // namespace
