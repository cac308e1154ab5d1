/*
 * Pins down how the spell checker settings are defaulted, written as text, read back and compared.
 * Most tests work on a plain SpellCheckerConfig and an Opts object, where toOpts writes the fields
 * and fromOpts reads them. The flag table drives the default, key order, equality and round trip
 * checks together, so a flag missing from it goes unchecked in all but the key order test. The
 * last test takes the same section through a real settings store, including reopening it.
 */
#include "impl/SpellCheckerConfig.h"
#include "impl/SpellCheckerImpl.h"

#include "application_config/Config.h"
#include "application_config/ConfigSections.h"
#include "application_config/Profile.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QSettings>

#include <optional>

#include <gtest/gtest.h>

using spell_checker_impl::SpellCheckerConfig;
using spell_checker_impl::SpellCheckerImpl;

namespace {

using Flag = bool SpellCheckerConfig::*;

// Ties the stored key of one flag to its member and its default, so loops can reach each flag
// through a member pointer.
struct FlagDefault
{
    const char *key;
    Flag field;
    bool defaultValue;
};

// The order is part of the test: StoredFormKeysInOrderAndValues expects toOpts to write the keys
// in this sequence, followed by the suggestion count and the dictionaries. A new flag belongs at
// the place where toOpts writes it.
const FlagDefault Flags[] = {
    {"m_bDisableSpellChecker", &SpellCheckerConfig::m_bDisableSpellChecker, false},
    {"m_bCaseSensitive", &SpellCheckerConfig::m_bCaseSensitive, true},
    {"m_bSplitHyphenatedWords", &SpellCheckerConfig::m_bSplitHyphenatedWords, true},
    {"m_bStripPossessives", &SpellCheckerConfig::m_bStripPossessives, false},
    {"m_bCheckRepeatedWords", &SpellCheckerConfig::m_bCheckRepeatedWords, true},
    {"m_bIgnoreAllCapsWord", &SpellCheckerConfig::m_bIgnoreAllCapsWord, false},
    {"m_bIgnoreCappedWord", &SpellCheckerConfig::m_bIgnoreCappedWord, false},
    {"m_bIgnoreMixedCase", &SpellCheckerConfig::m_bIgnoreMixedCase, false},
    {"m_bIgnoreMixedDigits", &SpellCheckerConfig::m_bIgnoreMixedDigits, false},
    {"m_bSuggestPhonetic", &SpellCheckerConfig::m_bSuggestPhonetic, false},
    {"m_bSuggestSplitWords", &SpellCheckerConfig::m_bSuggestSplitWords, true},
    {"m_bSplitContractedWords", &SpellCheckerConfig::m_bSplitContractedWords, false},
    {"m_bSplitWords", &SpellCheckerConfig::m_bSplitWords, false},
};

// The name selected by default, which is also what unusable stored text falls back to.
const QString English = QStringLiteral("English (USA)");

// Reads one stored text through fromOpts and returns the resulting names. A null pointer leaves
// the key out altogether, which differs from passing an empty text.
QStringList dictionariesFrom(const QString *storedText)
{
    Opts opts;
    if (storedText)
        opts.putString(QStringLiteral("m_dictionaries"), *storedText);
    SpellCheckerConfig config;
    config.fromOpts(opts);
    return config.m_dictionaries;
}

TEST(SpellCheckerConfigTest, DefaultsOfAnEmptySection)
{
    const SpellCheckerConfig config;
    for (const FlagDefault &flag : Flags)
        EXPECT_EQ(config.*flag.field, flag.defaultValue) << flag.key;
    EXPECT_EQ(config.m_maxSuggestCount, 6);
    EXPECT_EQ(config.m_dictionaries, QStringList{English});
    EXPECT_EQ(config.subKey(), QStringLiteral("spellchecker"));
    EXPECT_EQ(config.className(), QStringLiteral("spell_checker_impl::SpellCheckerConfig"));
    EXPECT_EQ(SpellCheckerConfig::getDefault(), config);
}

TEST(SpellCheckerConfigTest, StoredFormKeysInOrderAndValues)
{
    SpellCheckerConfig config;
    // Set against its default of false, so the TRUE expected below cannot come from an untouched
    // field.
    config.m_bStripPossessives = true;
    config.m_maxSuggestCount = 12;
    // One name with a comma, one plain name and one with a leading blank, to show which of them
    // need quotes in the stored line.
    config.m_dictionaries = {QStringLiteral("Deutsch, Schweiz"), English, QStringLiteral(" padded")};
    const Opts opts = config.toOpts();
    QStringList keys;
    for (const auto &entry : opts.values().entries())
        keys.append(entry.key);
    QStringList expectedKeys;
    for (const FlagDefault &flag : Flags)
        expectedKeys.append(QString::fromLatin1(flag.key));
    expectedKeys << QStringLiteral("m_maxSuggestCount") << QStringLiteral("m_dictionaries");
    EXPECT_EQ(keys, expectedKeys);
    // Flags are stored as upper-case words, TRUE for the changed flag and FALSE for one left at
    // its default.
    EXPECT_EQ(opts.getString(QStringLiteral("m_bStripPossessives"), QString()), QStringLiteral("TRUE"));
    EXPECT_EQ(opts.getString(QStringLiteral("m_bSplitWords"), QString()), QStringLiteral("FALSE"));
    EXPECT_EQ(opts.getString(QStringLiteral("m_maxSuggestCount"), QString()), QStringLiteral("12"));
    // The names form one comma-separated line. Quotes protect the comma in the first name and the
    // leading blank in the last, while the blank inside "English (USA)" needs none.
    EXPECT_EQ(opts.getString(QStringLiteral("m_dictionaries"), QString()),
              QStringLiteral("\"Deutsch, Schweiz\",English (USA),\" padded\""));

    // An empty list gets a marker of its own, because an empty text would be read back as the
    // default selection.
    config.m_dictionaries.clear();
    EXPECT_EQ(config.toOpts().getString(QStringLiteral("m_dictionaries"), QString()), QStringLiteral("NOTSELECTED"));
}

TEST(SpellCheckerConfigTest, ReadingTheDictionaryList)
{
    struct Case
    {
        const char *name;
        std::optional<QString> stored;
        QStringList expected;
    };
    // Missing, empty and malformed texts all give the default selection; only the exact marker
    // gives an empty one. The malformed line has a quote in the middle of an unquoted name. Blanks
    // are trimmed around unquoted names, so " x , y" gives x and y, while the comma in "a, b"
    // survives through its quotes.
    const Case cases[] = {
        {"missing key", std::nullopt, {English}},
        {"empty value", QString(), {English}},
        {"no selection", QStringLiteral("NOTSELECTED"), {}},
        {"other case of the marker is a name", QStringLiteral("notselected"), {QStringLiteral("notselected")}},
        {"malformed line", QStringLiteral("Eng\"lish"), {English}},
        {"quoted name with a comma", QStringLiteral("\"a, b\",c"), {QStringLiteral("a, b"), QStringLiteral("c")}},
        {"blanks around unquoted names", QStringLiteral(" x , y"), {QStringLiteral("x"), QStringLiteral("y")}},
    };
    // An empty optional becomes a null pointer, so that case leaves the key out instead of storing
    // an empty text.
    for (const Case &c : cases)
        EXPECT_EQ(dictionariesFrom(c.stored ? &*c.stored : nullptr), c.expected) << c.name;
}

TEST(SpellCheckerConfigTest, BadStoredValuesGiveDefaults)
{
    Opts opts;
    opts.putString(QStringLiteral("m_bCaseSensitive"), QStringLiteral("maybe"));
    // Blanks and lower case are tolerated in a flag. The default here is false, so reading true
    // proves that the text was understood and not replaced by the default.
    opts.putString(QStringLiteral("m_bSplitWords"), QStringLiteral(" true "));
    opts.putString(QStringLiteral("m_maxSuggestCount"), QStringLiteral("many"));
    // Capturing starts before fromOpts, because the complaint about an invalid value is logged
    // while reading.
    testkit::LogCapture log;
    SpellCheckerConfig config;
    config.fromOpts(opts);
    EXPECT_TRUE(config.m_bCaseSensitive);
    EXPECT_TRUE(config.m_bSplitWords);
    EXPECT_EQ(config.m_maxSuggestCount, 6);
    EXPECT_TRUE(log.anyContains(QStringLiteral("Invalid strValue:")));
}

TEST(SpellCheckerConfigTest, EqualityJoinsTheDictionaryNames)
{
    SpellCheckerConfig a;
    SpellCheckerConfig b;
    // Equality compares the names joined by commas: one name "x,y" and the two names x and y both
    // give "x,y", so these sections count as equal. Tests that care about the list itself have to
    // compare m_dictionaries as well.
    a.m_dictionaries = {QStringLiteral("x,y")};
    b.m_dictionaries = {QStringLiteral("x"), QStringLiteral("y")};
    EXPECT_EQ(a, b);
    // The joined text keeps the order, so "y,x" differs from "x,y".
    b.m_dictionaries = {QStringLiteral("y"), QStringLiteral("x")};
    EXPECT_NE(a, b);
    // Takes everything from a first, so the case of one letter is the only difference left.
    b = a;
    b.m_dictionaries = {QStringLiteral("X,y")};
    EXPECT_NE(a, b) << "names compare case-sensitively";
    for (const FlagDefault &flag : Flags) {
        // Changes a single flag per round, so a flag left out of the comparison is reported by its
        // key.
        SpellCheckerConfig changed = a;
        changed.*flag.field = !(changed.*flag.field);
        EXPECT_NE(changed, a) << flag.key;
        EXPECT_FALSE(changed.onSubclassEquals(a)) << flag.key;
    }
    SpellCheckerConfig counted = a;
    counted.m_maxSuggestCount = 7;
    EXPECT_NE(counted, a);
}

TEST(SpellCheckerConfigTest, RoundTripKeepsEveryFieldButTwoDictionaryLists)
{
    SpellCheckerConfig original;
    // Each flag is turned away from its default. A field that is not stored or not read would come
    // back with its default and break the equality.
    for (const FlagDefault &flag : Flags)
        original.*flag.field = !flag.defaultValue;
    original.m_maxSuggestCount = 17;
    original.m_dictionaries = {QStringLiteral("\"quoted\""), QStringLiteral("Русский")};
    SpellCheckerConfig copy;
    copy.fromOpts(original.toOpts());
    EXPECT_EQ(copy, original);
    // Compared separately because the equality above sees only the joined names.
    EXPECT_EQ(copy.m_dictionaries, original.m_dictionaries);

    struct Case
    {
        QStringList stored;
        QStringList readBack;
    };
    // A list holding one empty name reads back as the default, and a list holding only the marker
    // text reads back as empty. The empty list is the counterpart that survives the trip.
    const Case exceptions[] = {{{QString()}, {English}}, {{QStringLiteral("NOTSELECTED")}, {}}, {{}, {}}};
    for (const Case &c : exceptions) {
        SpellCheckerConfig section;
        section.m_dictionaries = c.stored;
        SpellCheckerConfig reread;
        reread.fromOpts(section.toOpts());
        EXPECT_EQ(reread.m_dictionaries, c.readBack) << c.stored.join(QLatin1Char('|')).toStdString();
    }
}

TEST(SpellCheckerConfigTest, ASetWithoutTheSectionGivesDefaultsAndLogsEachTime)
{
    const ConfigSections empty;
    testkit::LogCapture log;
    // Both lookups return the same fallback object, which equals the defaults but is not the
    // object getDefault returns.
    const SpellCheckerConfig &first = SpellCheckerConfig::getFrom(empty);
    const SpellCheckerConfig &second = SpellCheckerConfig::getFrom(empty);
    EXPECT_EQ(first, SpellCheckerConfig());
    EXPECT_NE(&first, &SpellCheckerConfig::getDefault());
    EXPECT_EQ(&first, &second);
    const QString message =
        QStringLiteral("ConfigSection not found by configSectionClassName=spell_checker_impl::SpellCheckerConfig");
    // One critical message for each of the two lookups: the fallback is reused, yet the failed
    // search is reported again.
    EXPECT_EQ(log.messages(QtCriticalMsg).count(message), 2);
}

// The section in a profile of the real settings file.
class SpellCheckerConfigStoreTest : public testkit::ConfigFixture
{
};

TEST_F(SpellCheckerConfigStoreTest, RegistrationGivesEveryProfileTheDefaultsAndSavingPersists)
{
    Profile *profile = config()->getOrCreateProfile(QStringLiteral("work"));
    // The profile already exists at this point, so registration must also reach profiles created
    // earlier. The second call shows that repeating it is harmless.
    SpellCheckerImpl::registerConfigSection();
    SpellCheckerImpl::registerConfigSection();
    EXPECT_EQ(SpellCheckerConfig::getFrom(profile), SpellCheckerConfig());

    SpellCheckerConfig edited = SpellCheckerConfig::getFrom(profile);
    edited.m_bIgnoreMixedCase = true;
    edited.m_maxSuggestCount = 3;
    edited.m_dictionaries = {QStringLiteral("Deutsch, Schweiz"), English};
    ASSERT_TRUE(edited.saveTo(profile));
    {
        // A separate QSettings object sees the values right after saveTo. The key is built from
        // the profile name, the section's subKey and the field name.
        QSettings settings;
        EXPECT_EQ(settings.value(QStringLiteral("profile/work/spellchecker/m_bIgnoreMixedCase")).toString(),
                  QStringLiteral("TRUE"));
        EXPECT_EQ(settings.value(QStringLiteral("profile/work/spellchecker/m_maxSuggestCount")).toString(),
                  QStringLiteral("3"));
    }

    // Profiles and sections are looked up again after reopening instead of using the earlier
    // pointers, and the section is registered once more before it is read.
    Config *reopened = reopen();
    SpellCheckerImpl::registerConfigSection();
    const SpellCheckerConfig &reread = SpellCheckerConfig::getFrom(reopened->findProfile(QStringLiteral("work")));
    EXPECT_EQ(reread, edited);
    EXPECT_EQ(reread.m_dictionaries, edited.m_dictionaries);

    // An empty selection stays empty.
    SpellCheckerConfig none = reread;
    // Edits a copy, since reread is a constant reference. The marker expected in the store keeps
    // the choice from turning back into English on the next start.
    none.m_dictionaries.clear();
    ASSERT_TRUE(none.saveTo(reopened->findProfile(QStringLiteral("work"))));
    {
        QSettings settings;
        EXPECT_EQ(settings.value(QStringLiteral("profile/work/spellchecker/m_dictionaries")).toString(),
                  QStringLiteral("NOTSELECTED"));
    }
    reopened = reopen();
    SpellCheckerImpl::registerConfigSection();
    EXPECT_TRUE(SpellCheckerConfig::getFrom(reopened->findProfile(QStringLiteral("work"))).m_dictionaries.isEmpty());
}

} // namespace
