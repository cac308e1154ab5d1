/*
 * Exercises the dictionary object over real lexicon files, and the helpers that convert strings,
 * parse suggestion buffers and name error codes. The dictionary tests write lexicons into a
 * temporary folder, wrap the two paths and a configuration in a key, and construct the dictionary
 * from it. Loading happens in that constructor, so load errors are read from captured log messages
 * and from the session id. The helper tests use no files and work through tables of buffers and
 * codes.
 */
#include "../fixtures/LexiconFolder.h"

#include "impl/DictionaryKey.h"
#include "impl/SpellCheckerConfig.h"
#include "impl/SsceDictionary.h"
#include "impl/SsceUtil.h"

#include "testkit/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace spell_checker_impl;
using spell_check_test::compactLexicon;
using spell_check_test::writeFile;

namespace {

class SsceDictionaryTest : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs without a folder
    // to write in.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString pathName = m_dir.filePath(name);
        writeFile(pathName, bytes);
        return pathName;
    }

    // An empty text path stands for a dictionary without a text lexicon, and leaving out the
    // config tests the defaults.
    static DictionaryKey key(const QString &main, const QString &text, const SpellCheckerConfig &config = {})
    {
        return DictionaryKey(DictionaryInfo(QStringLiteral("Test"), main, text, DictionaryInfo::Ssce), config);
    }

    QTemporaryDir m_dir;
};

TEST_F(SsceDictionaryTest, ChecksAndSuggestsOverBothLexicons)
{
    const QString main = file(QStringLiteral("main.clx"), compactLexicon({QStringLiteral("hello"),
                                                                          QStringLiteral("world")}));
    const QString text = file(QStringLiteral("user.tlx"), "ombrix\n");
    const SsceDictionary dictionary(key(main, text));
    // Stops here if the main lexicon did not load, since the checks below would then say nothing
    // about the words.
    ASSERT_NE(dictionary.sessionId(), SsceDictionary::NoSession);
    EXPECT_TRUE(dictionary.isWordValid(QStringLiteral("hello")));
    EXPECT_TRUE(dictionary.isWordValid(QStringLiteral("ombrix")));
    // The lexicon holds only the lower-case form. An initial capital is accepted even with case
    // sensitivity on, while the mixed form below is not.
    EXPECT_TRUE(dictionary.isWordValid(QStringLiteral("Hello")));
    EXPECT_FALSE(dictionary.isWordValid(QStringLiteral("hELLO"))) << "case-sensitive by default";
    EXPECT_FALSE(dictionary.isWordValid(QStringLiteral("helo")));
    // Swapping two neighbouring letters of wrold gives world. The whole list is compared, so
    // neither hello nor ombrix may be offered.
    EXPECT_EQ(dictionary.createSuggestionList(QStringLiteral("wrold")), QStringList{QStringLiteral("world")});
}

// Options reach the engine through the key, so each expectation builds a new key and dictionary
// from the current config. haustuer, HaUs and thecat are tried under both settings, which ties the
// changed answer to the option.
TEST_F(SsceDictionaryTest, TheKeysOptionsReachTheEngine)
{
    const QString main = file(QStringLiteral("main.clx"),
                              compactLexicon({QStringLiteral("haus"), QStringLiteral("tuer"), QStringLiteral("the"),
                                              QStringLiteral("cat"), QStringLiteral("world")}));
    SpellCheckerConfig config;
    EXPECT_FALSE(SsceDictionary(key(main, QString(), config)).isWordValid(QStringLiteral("haustuer")));
    EXPECT_FALSE(SsceDictionary(key(main, QString(), config)).isWordValid(QStringLiteral("HaUs")));
    // haustuer is haus followed by tuer, both in the lexicon, so it passes once splitting is on;
    // HaUs passes once case is ignored.
    config.m_bSplitWords = true;
    config.m_bCaseSensitive = false;
    EXPECT_TRUE(SsceDictionary(key(main, QString(), config)).isWordValid(QStringLiteral("haustuer")));
    EXPECT_TRUE(SsceDictionary(key(main, QString(), config)).isWordValid(QStringLiteral("HaUs")));

    EXPECT_TRUE(SsceDictionary(key(main, QString(), config))
                    .createSuggestionList(QStringLiteral("thecat"))
                    .contains(QStringLiteral("the cat")))
        << "split-word suggestions are on by default";
    config.m_bSuggestSplitWords = false;
    EXPECT_FALSE(SsceDictionary(key(main, QString(), config))
                     .createSuggestionList(QStringLiteral("thecat"))
                     .contains(QStringLiteral("the cat")));
    config.m_bSuggestPhonetic = true;
    EXPECT_EQ(SsceDictionary(key(main, QString(), config)).createSuggestionList(QStringLiteral("wurld")),
              QStringList{QStringLiteral("world")});
}

TEST_F(SsceDictionaryTest, AMissingTextLexiconIsOptionalAndAMissingMainLexiconDisablesTheDictionary)
{
    const QString main = file(QStringLiteral("main.clx"), compactLexicon({QStringLiteral("word")}));
    {
        // The capture has to exist before the dictionary, because the messages are logged while
        // the constructor loads the lexicons.
        testkit::LogCapture log;
        const SsceDictionary dictionary(key(main, QString()));
        // The path before the semicolon is empty because the key names no text lexicon. The
        // failure is logged, but not as critical, and the main lexicon keeps working.
        EXPECT_TRUE(log.contains(QStringLiteral("Can't load text lexicon file: ; error: (-4) SSCE_FILE_NOT_FOUND_ERR")));
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
        EXPECT_TRUE(dictionary.isWordValid(QStringLiteral("word")));
    }
    const QString missing = m_dir.filePath(QStringLiteral("missing.clx"));
    // This file exists but is refused for its content, so the two cases reach the same disabled
    // state through different errors.
    const QString broken = file(QStringLiteral("broken.clx"), "OCLX\x02");
    struct Case
    {
        QString main;
        QString error;
    };
    const Case cases[] = {{missing, QStringLiteral("(-4) SSCE_FILE_NOT_FOUND_ERR")},
                          {broken, QStringLiteral("(-26) SSCE_UNKNOWN_LEX_FORMAT_ERR")}};
    for (const Case &c : cases) {
        testkit::LogCapture log;
        // The text lexicon contains the word asked for below, so its rejection shows that a failed
        // main lexicon alone turns the dictionary off.
        const SsceDictionary dictionary(key(c.main, file(QStringLiteral("user.tlx"), "word\n")));
        EXPECT_TRUE(log.contains(QStringLiteral("Can't load dict file: %1; error: %2").arg(c.main, c.error)));
        EXPECT_EQ(dictionary.sessionId(), SsceDictionary::NoSession);
        EXPECT_FALSE(dictionary.isWordValid(QStringLiteral("word"))) << "not even the text lexicon's words";
        EXPECT_TRUE(dictionary.createSuggestionList(QStringLiteral("wrd")).isEmpty());
    }
}

// The buffer holds strings that each end in 0, with an empty string closing the list. Parsing
// returns the complete strings before that point and drops a string that has no 0 before the end
// of the buffer.
TEST(SsceUtilTest, ParsingSuggestionBuffersStaysInsideTheBuffer)
{
    struct Case
    {
        const char *name;
        std::u16string units;
        QStringList expected;
    };
    // The explicit lengths are needed because a string built from the bare pointer would end at
    // the first embedded 0. They also leave out the literal's own terminator: the six units of
    // abcdef are just its letters.
    const Case cases[] = {
        {"empty first string", std::u16string(u"\0abc\0\0", 6), {}},
        {"two words", std::u16string(u"ab\0cd\0\0", 7), {QStringLiteral("ab"), QStringLiteral("cd")}},
        {"stops at the first empty string", std::u16string(u"ab\0\0cd\0\0", 8), {QStringLiteral("ab")}},
        {"surrogates", std::u16string(u"\U0001F600\0\0", 4), {QString::fromUtf8("\U0001F600")}},
        {"no terminator at all", std::u16string(u"abcdef", 6), {}},
        {"last string cut by the end", std::u16string(u"ab\0cd", 5), {QStringLiteral("ab")}},
    };
    for (const Case &c : cases) {
        // Exactly as many units as the buffer has, so a read past its end is caught.
        std::vector<SSCE_CHAR> buffer(c.units.begin(), c.units.end());
        EXPECT_EQ(SsceUtil::parseSuggestionBuffer(buffer.data(), qsizetype(buffer.size())), c.expected) << c.name;
    }
}

TEST(SsceUtilTest, StringConversionsAndErrorNames)
{
    // One unit for the first letter, one for the second and two for the emoji, so the size is 4
    // and the terminator sits at index 4. The two-unit limit below stops before the surrogate
    // pair.
    const QString text = QString::fromUtf8("a\u00E9\U0001F600");
    // The caller owns the returned array, hence the array form of unique_ptr, which releases it
    // with delete[].
    const std::unique_ptr<SSCE_CHAR[]> units(SsceUtil::to_SSCE_CHAR_Buffer(text));
    EXPECT_EQ(units[text.size()], 0);
    EXPECT_EQ(SsceUtil::from_SSCE_CHAR_Buffer(units.get()), text);
    EXPECT_EQ(SsceUtil::from_SSCE_CHAR_Buffer(units.get(), 2), text.left(2));
    // A null string still yields an allocated buffer that holds just the terminator.
    const std::unique_ptr<SSCE_CHAR[]> empty(SsceUtil::to_SSCE_CHAR_Buffer(QString()));
    EXPECT_EQ(empty[0], 0);

    struct Case
    {
        SSCE_S16 code;
        const char *text;
    };
    // Codes without a name, such as -1, -5 and the positive 7, fall back to a common text that
    // still carries the number.
    const Case cases[] = {
        {-2, "(-2) SSCE_BAD_SESSION_ID_ERR"},        {-3, "(-3) SSCE_WORD_NOT_FOUND_ERR"},
        {-4, "(-4) SSCE_FILE_NOT_FOUND_ERR"},        {-6, "(-6) SSCE_UNKNOWN_ACTION_ERR"},
        {-7, "(-7) SSCE_BAD_LEXICON_ID_ERR"},        {-8, "(-8) SSCE_BUFFER_TOO_SMALL_ERR"},
        {-9, "(-9) SSCE_READ_ONLY_LEXICON_ERR"},     {-12, "(-12) SSCE_OUT_OF_MEMORY_ERR"},
        {-13, "(-13) SSCE_UNSUPPORTED_ACTION_ERR"},  {-14, "(-14) SSCE_LEXICON_EXISTS_ERR"},
        {-16, "(-16) SSCE_BAD_BLOCK_ID_ERR"},        {-17, "(-17) SSCE_CANCEL_ERR"},
        {-19, "(-19) SSCE_INVALID_WORD_ERR"},        {-20, "(-20) SSCE_WORD_OUT_OF_SEQUENCE_ERR"},
        {-22, "(-22) SSCE_FILE_READ_ERR"},           {-23, "(-23) SSCE_FILE_WRITE_ERR"},
        {-24, "(-24) SSCE_FILE_OPEN_ERR"},           {-25, "(-25) SSCE_BUSY_ERR"},
        {-26, "(-26) SSCE_UNKNOWN_LEX_FORMAT_ERR"},  {-1, "(-1) Unknown SSCE Error"},
        {-5, "(-5) Unknown SSCE Error"},             {7, "(7) Unknown SSCE Error"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SsceUtil::ssceErrorCodeToString(c.code), QString::fromLatin1(c.text)) << c.code;
}

} // namespace
