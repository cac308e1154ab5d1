/*
 * Checks the verdicts and suggestions of a session over a real en_US dictionary and a small
 * made-up one, and the helper functions for merging, repeated words and character classes. The
 * fixture installs both dictionaries, keeps the sessions alive and loads what they need. Tests
 * create their sessions first and then call load(), since a dictionary still loading accepts every
 * word and would hide a wrong verdict. The helper tests need no fixture and run from tables of
 * cases.
 */
#include "../fixtures/LexiconFolder.h"

#include "SpellChecker.h"
#include "impl/SpellCheckerImpl.h"
#include "impl/SpellCheckerSession.h"
#include "impl/SpellCheckerUtil.h"

#include <QDir>
#include <QStandardPaths>

#include <hunspell.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace spell_checker_impl;
using spell_check_test::LexiconFolder;
using spell_check_test::finishDictionaryLoading;
using spell_check_test::isLoaded;

namespace {

// Sessions find dictionaries by these exact names, including case.
const QString English = QStringLiteral("English (USA)");
const QString Extra = QStringLiteral("Extra");

// Optimal string alignment distance, written out for the expectations.
int osa(const QString &a, const QString &b)
{
    // Keeps the whole table, where d[i][j] is the distance between the first i units of a and the
    // first j of b. It shares no code with the engine, so the expectations stay independent.
    std::vector<std::vector<int>> d(size_t(a.size() + 1), std::vector<int>(size_t(b.size() + 1)));
    for (qsizetype i = 0; i <= a.size(); ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// A configuration with every acceptance rule off, changed by the case's options.
SpellCheckerConfig rulesConfig(const std::function<void(SpellCheckerConfig &)> &change)
{
    // The hyphen rule is switched off by hand; the other rules rely on their defaults, which the
    // "none" cases check. change runs last, so it can also replace the dictionary list, as
    // "numbers" does.
    SpellCheckerConfig config;
    config.m_bSplitHyphenatedWords = false;
    config.m_dictionaries = {English, Extra};
    change(config);
    return config;
}

// The en_US dictionary and a small SSCE dictionary with hyphenated and made-up words,
// loaded before the test looks.
class SpellCheckerSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the application data of earlier tests, so that nothing they stored there can
        // influence a verdict.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        m_lex.addEnglish();
        m_lex.addSsce(Extra, {QStringLiteral("abc-def-ghi"), QStringLiteral("abc-defgh"), QStringLiteral("zorblat")});
    }

    void TearDown() override
    {
        // The sessions go before the pool is reset, so none is left while its dictionaries are
        // dropped.
        m_sessions.clear();
        spell_check_test::resetDictionaryPool();
    }

    // The fixture owns the session, and the pointer holds until TearDown(). Later calls may move
    // the unique_ptrs in the vector, but not the sessions they point to.
    SpellCheckerSession *session(const SpellCheckerConfig &config)
    {
        m_sessions.push_back(std::make_unique<SpellCheckerSession>(config, nullptr));
        return m_sessions.back().get();
    }

    // Starts loading every dictionary of the sessions and waits for them.
    void load()
    {
        // find() only starts a load, so all loads are started before the one wait. A failed
        // ASSERT_TRUE below leaves just this function; the test body goes on.
        for (const auto &s : m_sessions) {
            for (const DictionaryKey &key : s->dictionaryKeys())
                DictionaryPool::global()->find(key);
        }
        finishDictionaryLoading();
        for (const auto &s : m_sessions) {
            for (const DictionaryKey &key : s->dictionaryKeys())
                ASSERT_TRUE(isLoaded(key)) << key.info().name().toStdString();
        }
    }

    LexiconFolder m_lex;
    std::vector<std::unique_ptr<SpellCheckerSession>> m_sessions;
};

// Gives each session one rule more than "none", so a changed verdict for the same word can be
// traced to that rule.
TEST_F(SpellCheckerSessionTest, AcceptanceRules)
{
    using Change = std::function<void(SpellCheckerConfig &)>;
    const std::map<std::string, Change> configs = {
        {"none", [](SpellCheckerConfig &) {}},
        {"hyphens", [](SpellCheckerConfig &c) { c.m_bSplitHyphenatedWords = true; }},
        {"digits", [](SpellCheckerConfig &c) { c.m_bIgnoreMixedDigits = true; }},
        {"capped", [](SpellCheckerConfig &c) { c.m_bIgnoreCappedWord = true; }},
        {"mixed", [](SpellCheckerConfig &c) { c.m_bIgnoreMixedCase = true; }},
        {"caps", [](SpellCheckerConfig &c) { c.m_bIgnoreAllCapsWord = true; }},
        {"possessives", [](SpellCheckerConfig &c) { c.m_bStripPossessives = true; }},
        // Hunspell accepts any number; this one has only the SSCE dictionary.
        {"numbers", [](SpellCheckerConfig &c) { c.m_dictionaries = {Extra}; }},
    };
    std::map<std::string, SpellCheckerSession *> sessions;
    for (const auto &[name, change] : configs)
        sessions[name] = session(rulesConfig(change));
    load();

    struct Case
    {
        const char *config;
        const char *word;
        bool correct;
    };
    // The number cases sit on the edge of 64 bits: 18446744073709551615 is the largest unsigned
    // value and passes, one more fails. Under "hyphens", "abc-def-ghi" fails although Extra lists
    // it whole, while "abc-defgh" with its single hyphen passes. U+0663 is a digit outside ASCII
    // and counts as one. Under "caps", Arabic letters have no case and do not pass as capitals,
    // and the small s spoils "QXZW's". Under "possessives", only the straight apostrophe is
    // stripped, not U+2019.
    const Case cases[] = {
        {"none", "", true},
        {"none", "42", true},
        {"none", "18446744073709551615", true},
        {"numbers", "18446744073709551615", true},
        {"numbers", "18446744073709551616", false},
        {"numbers", "1234567890123456789012345", false},
        {"numbers", "-42", false},
        {"none", "'", true},
        {"none", "-", true},
        {"none", "hello", true},
        {"none", "xqzvbn", false},
        {"none", "abc-def-ghi", true},
        {"none", "Win98", false},
        {"none", "Xqzvbn", false},
        {"none", "PrintScreen", false},
        {"none", "QXZW", false},
        {"none", "zorblat", true},
        {"none", "zorblat's", false},
        {"hyphens", "abc-def-ghi", false},
        {"hyphens", "abc-defgh", true},
        {"hyphens", "xqzv-hello-world", false},
        {"digits", "Win98", true},
        {"digits", "x1y", true},
        {"digits", "qx\u0663", true},
        {"digits", "xqzvbn", false},
        {"capped", "Xqzvbn", true},
        {"capped", "\u00C9xqz", true},
        {"capped", "xqzvbn", false},
        {"mixed", "PrintScreen", true},
        {"mixed", "McIntosh", true},
        {"mixed", "abc1", true},
        {"mixed", "PrintPage", false},
        {"mixed", "QXZW", false},
        {"mixed", "Xqzvbn", false},
        {"caps", "QXZW", true},
        {"caps", "\u00C9T\u00C9X", true},
        {"caps", "QXZW's", false},
        {"caps", "\u0645\u0631\u062D\u0628\u0627", false},
        {"possessives", "zorblat's", true},
        {"possessives", "zorblat'", true},
        {"possessives", "zorblat\u2019s", false},
        {"possessives", "zorblat\u2019", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sessions.at(c.config)->isWordCorrect(QString::fromUtf8(c.word)), c.correct)
            << c.config << ": " << c.word;
    }
}

TEST_F(SpellCheckerSessionTest, IgnoredAndUserWordsComeFirstAndTheUserDictionaryIsShared)
{
    SpellCheckerSession *first = session(rulesConfig([](SpellCheckerConfig &) {}));
    load();
    EXPECT_FALSE(first->isWordCorrect(QStringLiteral("xqzvbn")));
    first->ignoreWord(QStringLiteral("xqzvbn"));
    EXPECT_TRUE(first->isWordCorrect(QStringLiteral("xqzvbn")));
    EXPECT_FALSE(first->isWordCorrect(QStringLiteral("Xqzvbn"))) << "exact comparison";
    first->addWordToUserDictionary(QStringLiteral("qwrtzp"));
    EXPECT_TRUE(first->isWordCorrect(QStringLiteral("qwrtzp")));

    // No second load() is needed: the configuration is the same, so the keys are equal and the
    // pool already holds the dictionaries. A placeholder would accept "xqzvbn" and fail the last
    // check.
    SpellCheckerSession *second = session(rulesConfig([](SpellCheckerConfig &) {}));
    EXPECT_TRUE(second->isWordCorrect(QStringLiteral("qwrtzp")));
    EXPECT_FALSE(second->isWordCorrect(QStringLiteral("xqzvbn"))) << "ignored words belong to one session";
}

TEST_F(SpellCheckerSessionTest, NamesOfNoInstalledDictionaryAreSkipped)
{
    SpellCheckerConfig config;
    // The first name differs from the installed one only in case. With no dictionary left, words
    // are wrong and get no suggestions, yet a number still passes, as that rule needs no
    // dictionary.
    config.m_dictionaries = {QStringLiteral("english (usa)"), QStringLiteral("Klingon")};
    SpellCheckerSession *nothing = session(config);
    EXPECT_TRUE(nothing->dictionaryKeys().isEmpty());
    EXPECT_FALSE(nothing->isWordCorrect(QStringLiteral("hello")));
    EXPECT_TRUE(nothing->isWordCorrect(QStringLiteral("42")));
    EXPECT_TRUE(nothing->suggestionList(QStringLiteral("helo")).isEmpty());

    // Named in reverse, to show that the order of the configuration does not matter.
    config.m_dictionaries = {Extra, English};
    const QList<DictionaryKey> keys = session(config)->dictionaryKeys();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.at(0).info().name(), English) << "in the order of the folder listing";
    EXPECT_EQ(keys.at(1).info().name(), Extra);
}

TEST_F(SpellCheckerSessionTest, SuggestionsAreRankedAndListedOnceAcrossTwoDictionaries)
{
    m_lex.addEnglish(QStringLiteral("English (Copy)"));
    SpellCheckerConfig config;
    config.m_dictionaries = {English, QStringLiteral("English (Copy)")};
    config.m_maxSuggestCount = 20;
    SpellCheckerSession *twice = session(config);
    load();

    const QString typo = QStringLiteral("helo");
    // Asks Hunspell directly for the same word, which gives the raw list that the session's
    // ranking is measured against.
    Hunspell bare(spell_check_test::SystemEnglishAff.toLocal8Bit().constData(),
                  spell_check_test::SystemEnglishDic.toLocal8Bit().constData());
    QList<std::pair<int, QString>> ranked;
    // Two passes stand for the two identical dictionaries, so each near suggestion enters twice.
    // The stable sort then keeps the first dictionary's words ahead at equal distance.
    for (int copy = 0; copy < 2; ++copy) {
        for (const std::string &s : bare.suggest(typo.toStdString())) {
            const QString suggestion = QString::fromStdString(s);
            if (osa(typo, suggestion) <= 3)
                ranked.append({osa(typo, suggestion), suggestion});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList expected;
    // The cut at 20 counts duplicates and comes before they are dropped. With 15 suggestions at
    // distance 1, it would take 15 from the first copy and 5 repeats from the second, leaving 15.
    for (qsizetype i = 0; i < ranked.size() && i < 20; ++i) {
        if (!expected.contains(ranked.at(i).second))
            expected.append(ranked.at(i).second);
    }
    const QStringList suggestions = twice->suggestionList(typo);
    EXPECT_EQ(suggestions, expected);
    EXPECT_LT(suggestions.size(), 20) << "duplicates inside the cut leave the list short";
    EXPECT_TRUE(twice->suggestionList(QStringLiteral("hello")).isEmpty()) << "a correct word has none";
}

TEST_F(SpellCheckerSessionTest, PossessivesAreStrippedBeforeAskingForSuggestions)
{
    SpellCheckerConfig config = rulesConfig([](SpellCheckerConfig &c) { c.m_bStripPossessives = true; });
    // Extra alone keeps Hunspell's suggestions out. "zorblot's" is cut to "zorblot", one
    // substitution from "zorblat", and the suggestion comes back without the ending.
    config.m_dictionaries = {Extra};
    SpellCheckerSession *s = session(config);
    load();
    EXPECT_EQ(s->suggestionList(QStringLiteral("zorblot's")), QStringList{QStringLiteral("zorblat")});
    EXPECT_EQ(s->suggestionList(QStringLiteral("zorblot'")), QStringList{QStringLiteral("zorblat")});
}

TEST(SpellCheckerUtilTest, MergingKeepsNearSuggestionsInStableOrder)
{
    const QList<QStringList> lists = {{"abd", "xyz", "abcd", "zzzzzzzz"}, {"ab", "abd"}};
    struct Case
    {
        int maxCount;
        int maxDistance;
        QStringList expected;
    };
    // From "abc", the distances are 1 for "abd", "abcd" and "ab", 3 for "xyz" and 8 for
    // "zzzzzzzz". A maxDistance of -1 lifts the limit, whereas a maxCount of 0 or -1 yields
    // nothing. "abd" stays in twice, because merging does not remove duplicates.
    const Case cases[] = {
        {10, 1, {"abd", "abcd", "ab", "abd"}},
        {10, 3, {"abd", "abcd", "ab", "abd", "xyz"}},
        {10, -1, {"abd", "abcd", "ab", "abd", "xyz", "zzzzzzzz"}},
        {2, 3, {"abd", "abcd"}},
        {0, 3, {}},
        {-1, 3, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SpellCheckerUtil::mergeSuggestionLists(QStringLiteral("abc"), lists, c.maxCount, c.maxDistance),
                  c.expected)
            << c.maxCount << " " << c.maxDistance;
    }
    EXPECT_EQ(SpellCheckerUtil::mergeSuggestionLists(QStringLiteral("abc"), {{"abcxyz"}, {"abx"}}, 5, 3),
              (QStringList{"abx", "abcxyz"}))
        << "nearer first, whatever the dictionary";
}

TEST(SpellCheckerUtilTest, RepeatedWords)
{
    struct Case
    {
        const char *word;
        const char *previous;
        const char *between;
        bool repeated;
    };
    // Case is ignored, and blanks, tabs, a no-break space or nothing at all may stand between the
    // words. A line break or punctuation ends the repetition.
    const Case cases[] = {
        {"the", "the", " ", true},     {"The", "the", "  ", true},   {"the", "the", "\t", true},
        {"the", "the", "\u00A0", true}, {"the", "the", "", true},     {"the", "the", " \n ", false},
        {"the", "the", "\r", false},   {"the", "the", ", ", false},  {"the", "then", " ", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SpellCheckerImpl::isRepeatedWord(QString::fromUtf8(c.word), QString::fromUtf8(c.previous),
                                                   QString::fromUtf8(c.between)),
                  c.repeated)
            << c.word << "|" << c.between;
    }
}

TEST(SpellCheckerUtilTest, CharacterClasses)
{
    for (char16_t c : {0x0600, 0x06FF, 0x0750, 0x077F, 0x08A0, 0x08FF, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF})
        EXPECT_TRUE(SpellCheckerUtil::isArabicChar(QChar(c))) << std::hex << int(c);
    // The direct neighbours of the ranges tested above, which catch a bound that is off by one,
    // and a Latin letter.
    for (char16_t c : {0x05FF, 0x0700, 0x074F, 0x0780, 0x089F, 0x0900, 0xFB4F, 0xFE00, 0xFE6F, 0xFF00, 0x0041})
        EXPECT_FALSE(SpellCheckerUtil::isArabicChar(QChar(c))) << std::hex << int(c);

    struct Case
    {
        const char *word;
        bool letters;
        bool safe;
    };
    // Capitals in all of the first five places make a word of six unsafe, whatever the sixth is:
    // "ABCDEf" fails, "ABCDeF" passes, and "ABCDE" is short enough to pass. The accented capitals
    // show that the test is not limited to ASCII.
    const Case cases[] = {
        {"", false, true},       {"12345", false, true}, {"ABCDE", true, true},   {"ABCDEF", true, false},
        {"ABCDeF", true, true},  {"ABCDEf", true, false}, {"12-3\u00E9x", true, true}, {"\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9", true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SpellCheckerUtil::containsLetters(QString::fromUtf8(c.word)), c.letters) << c.word;
        EXPECT_EQ(SpellCheckerUtil::isWordSafe(QString::fromUtf8(c.word)), c.safe) << c.word;
    }
}

} // namespace
