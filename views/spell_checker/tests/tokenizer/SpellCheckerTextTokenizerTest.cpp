/*
 * Reads short texts through the tokenizer and compares type, text and place of the tokens with
 * tables written out by hand. Most tests go through SpellChecker::tokenizer, which takes a text
 * and a cursor; others build a SpellCheckerTextTokenizer, a token or a token cache directly. The
 * basic rule under test is that the tokens of a text join up without gap or overlap. Further tests
 * pin down stepping back, copying, handles without text and the lookup of a token by cursor.
 */
#include "SpellChecker.h"
#include "SpellCheckerTextTokenizer.h"
#include "impl/SpellCheckerTextTokenCache.h"
#include "impl/SpellCheckerTextTokenizerImpl.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using spell_checker_impl::SpellCheckerTextTokenCache;
using spell_checker_impl::SpellCheckerTextTokenizerImpl;

namespace {

using Type = SpellCheckerTextToken::TokenType;
constexpr Type W = SpellCheckerTextToken::TokenTypeWord;
constexpr Type U = SpellCheckerTextToken::TokenTypeUrl;
constexpr Type E = SpellCheckerTextToken::TokenTypeEmailAddress;
constexpr Type S = SpellCheckerTextToken::TokenTypeSeparator;

// The end of a token isn't stored: the test computes it as start + text.size(). Both count UTF-16
// units, so a character outside the basic plane takes two.
struct Expected
{
    Type type;
    QString text;
    qint64 start;
};

// Collects the tokens from the tokenizer's current place to the end. hasNextToken() has to be
// asked first, because nextToken() at the end gives a null token instead of stopping.
QList<SpellCheckerTextToken> readAll(SpellCheckerTextTokenizer tokenizer)
{
    QList<SpellCheckerTextToken> tokens;
    while (tokenizer.hasNextToken())
        tokens.append(tokenizer.nextToken());
    return tokens;
}

struct TokenCase
{
    const char *name;
    QString text;
    QList<Expected> tokens;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TokenCase &c, std::ostream *os)
{
    *os << c.name;
}

class TokenizerCases : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(TokenizerCases, CutsTheTextIntoTokensThatCoverIt)
{
    const TokenCase &c = GetParam();
    const QList<SpellCheckerTextToken> tokens = readAll(SpellChecker::tokenizer(c.text, 0));
    // This has to be an ASSERT: with more tokens than expected, c.tokens.at(i) in the loop would
    // run out of range.
    ASSERT_EQ(tokens.size(), c.tokens.size()) << c.name;
    // End of the previous token, where the next one must start. For "don't stop" it goes 0, 5, 6,
    // 10, and 10 is the size of the text.
    qint64 covered = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Expected &e = c.tokens.at(i);
        const SpellCheckerTextToken expected(e.type, e.text, IndexRange(e.start, e.start + e.text.size()));
        EXPECT_EQ(tokens.at(i), expected) << c.name << " #" << i << ": " << tokens.at(i).toString().toStdString();
        EXPECT_EQ(tokens.at(i).charRange().startIndex(), covered) << c.name << " #" << i;
        covered = tokens.at(i).charRange().endIndex();
    }
    // Catches text left over after the last token. For the empty text the loop doesn't run and 0
    // equals 0.
    EXPECT_EQ(covered, c.text.size()) << c.name;
}

const QString Sp = QStringLiteral(" ");

// When adding a row, count starts in UTF-16 units: in the surrogate pair case "hi" takes 2, the
// pair 2 and "there" 5, so "!" starts at 9. In the e-mail case the address covers 5 to 19 and the
// full stop after it is a token of its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenizerCases,
    ::testing::Values(
        TokenCase{"empty", QString(), {}},
        TokenCase{"contraction", QStringLiteral("don't stop"), {{W, "don't", 0}, {S, Sp, 5}, {W, "stop", 6}}},
        TokenCase{"typographic apostrophe", QString::fromUtf8("it\u2019s"), {{W, QString::fromUtf8("it\u2019s"), 0}}},
        TokenCase{"hyphenated", QStringLiteral("well-known"), {{W, "well", 0}, {S, "-", 4}, {W, "known", 5}}},
        TokenCase{"separators in a row and at both ends", QStringLiteral(" a,  b."),
                  {{S, Sp, 0}, {W, "a", 1}, {S, ",", 2}, {S, Sp, 3}, {S, Sp, 4}, {W, "b", 5}, {S, ".", 6}}},
        TokenCase{"web address inside a sentence", QStringLiteral("see http://example.com/a now"),
                  {{W, "see", 0}, {S, Sp, 3}, {U, "http://example.com/a", 4}, {S, Sp, 24}, {W, "now", 25}}},
        TokenCase{"www address", QStringLiteral("at www.example.org"),
                  {{W, "at", 0}, {S, Sp, 2}, {U, "www.example.org", 3}}},
        TokenCase{"e-mail address", QStringLiteral("mail me@example.com."),
                  {{W, "mail", 0}, {S, Sp, 4}, {E, "me@example.com", 5}, {S, ".", 19}}},
        // The degree sign is no separator but ends a \w run, so the address starts right after it.
        TokenCase{"word written against an address", QString::fromUtf8("x\u00B0http://a.io"),
                  {{W, QString::fromUtf8("x\u00B0"), 0}, {U, "http://a.io", 2}}},
        TokenCase{"address in brackets", QStringLiteral("x(http://a.io)y"),
                  {{W, "x", 0}, {S, "(", 1}, {U, "http://a.io", 2}, {S, ")", 13}, {W, "y", 14}}},
        TokenCase{"surrogate pair inside a word", QString::fromUtf8("hi\U0001F600there!"),
                  {{W, QString::fromUtf8("hi\U0001F600there"), 0}, {S, "!", 9}}},
        TokenCase{"other symbol inside a word", QString::fromUtf8("20\u00B0C"), {{W, QString::fromUtf8("20\u00B0C"), 0}}},
        TokenCase{"currency, math and modifier symbols", QStringLiteral("$5+x^2"),
                  {{S, "$", 0}, {W, "5", 1}, {S, "+", 2}, {W, "x", 3}, {S, "^", 4}, {W, "2", 5}}},
        TokenCase{"object replacement and tab", QString::fromUtf8("a\uFFFCb\tc"),
                  {{W, "a", 0}, {S, QString::fromUtf8("\uFFFC"), 1}, {W, "b", 2}, {S, "\t", 3}, {W, "c", 4}}}),
    [](const ::testing::TestParamInfo<TokenCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "e-mail
        // address" becomes "e_mail_address". Names in the table must still differ after this
        // replacement.
        std::string name = info.param.name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Checks one UTF-16 unit at a time, without its neighbours. Both halves of a surrogate pair
// (0xD83D, 0xDE00) must be non-separators, or a word would break at the pair; the combining accent
// 0x0301 likewise stays with its letter.
TEST(SpellCheckerTextTokenizerTest, SeparatorClassesOfSingleUnits)
{
    struct Case
    {
        char16_t unit;
        bool separator;
    };
    const Case cases[] = {
        {u'\'', false},  {0x2019, false}, {0xFFFC, true},  {u'-', true},    {u'_', true},   {u'(', true},
        {0x201C, true},  {u'!', true},    {u' ', true},    {u'\n', true},   {0x0085, true}, {0x00A0, true},
        {0x2028, true},  {0x3000, true},  {u'+', true},    {u'$', true},    {u'^', true},   {0x0007, true},
        {u'a', false},   {u'7', false},   {0x0301, false}, {0x00B0, false}, {0xD83D, false}, {0xDE00, false},
        {0x0628, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SpellCheckerTextTokenizer::isSeparator(c.unit), c.separator) << std::hex << int(c.unit);
}

// A cursor within a token starts reading at that token's beginning, not at the cursor: 5 lies in
// "two", which covers 4 to 7. Ranges exclude their end, so cursor 3 belongs to the space and not
// to "one". Cursors outside the text fall back to the nearest token, 99 to "three" and -5 to
// "one".
TEST(SpellCheckerTextTokenizerTest, ReadingStartsAtTheTokenHoldingTheCursor)
{
    const QString text = QStringLiteral("one two three");
    struct Case
    {
        int cursor;
        QString first;
    };
    const Case cases[] = {{0, "one"}, {1, "one"}, {3, " "}, {5, "two"}, {7, " "}, {12, "three"}, {99, "three"},
                          {-5, "one"}};
    for (const Case &c : cases) {
        SpellCheckerTextTokenizer tokenizer = SpellChecker::tokenizer(text, c.cursor);
        ASSERT_TRUE(tokenizer.hasNextToken()) << c.cursor;
        EXPECT_EQ(tokenizer.nextToken().data(), c.first) << c.cursor;
    }
}

// The text splits into "ab" at 0, a space at 2 and "cd" at 3, which gives the positions below. Two
// special values matter: 0 while the last token is still to be read, and -1 once nothing is left.
TEST(SpellCheckerTextTokenizerTest, StepBackPositionAndTheEnd)
{
    SpellCheckerTextTokenizer tokenizer(QStringLiteral("ab cd"), 0);
    EXPECT_EQ(tokenizer.text(), QStringLiteral("ab cd"));
    // The position is the start of the token after the next one.
    EXPECT_EQ(tokenizer.position(), 2);
    // Nothing has been read yet, so this must leave the reading place at the first token.
    tokenizer.stepBack();
    const SpellCheckerTextToken first = tokenizer.nextToken();
    EXPECT_EQ(first.data(), QStringLiteral("ab"));
    tokenizer.stepBack();
    EXPECT_EQ(tokenizer.nextToken(), first);
    EXPECT_EQ(tokenizer.position(), 3);
    EXPECT_EQ(tokenizer.nextToken().data(), QStringLiteral(" "));
    EXPECT_EQ(tokenizer.position(), 0) << "the next token is the last one";
    EXPECT_EQ(tokenizer.nextToken().data(), QStringLiteral("cd"));
    EXPECT_FALSE(tokenizer.hasNextToken());
    EXPECT_EQ(tokenizer.position(), -1);
    // A read past the end gives a null token and doesn't move on, so the single step back below
    // reaches "cd" again.
    EXPECT_TRUE(tokenizer.nextToken().isNull());
    tokenizer.stepBack();
    EXPECT_EQ(tokenizer.nextToken().data(), QStringLiteral("cd"));
}

// Copying and assigning both take over the reading place, after which each tokenizer advances
// alone. A default-constructed handle has a null text and position 0, unlike a tokenizer read to
// its end, which reports -1.
TEST(SpellCheckerTextTokenizerTest, CopiesReadIndependentlyAndEmptyHandlesHaveNoTokens)
{
    SpellCheckerTextTokenizer original(QStringLiteral("a b"), 0);
    original.nextToken();
    SpellCheckerTextTokenizer copy(original);
    EXPECT_EQ(copy.nextToken().data(), QStringLiteral(" "));
    // The copy has already read this space; the original must still have it ahead.
    EXPECT_EQ(original.nextToken().data(), QStringLiteral(" "));
    EXPECT_EQ(copy.nextToken().data(), QStringLiteral("b"));

    SpellCheckerTextTokenizer assigned;
    assigned = original;
    EXPECT_EQ(assigned.nextToken().data(), QStringLiteral("b"));
    EXPECT_EQ(original.nextToken().data(), QStringLiteral("b"));

    assigned = SpellCheckerTextTokenizer();
    EXPECT_FALSE(assigned.hasNextToken());
    EXPECT_TRUE(assigned.nextToken().isNull());
    EXPECT_TRUE(assigned.text().isNull());
    EXPECT_EQ(assigned.position(), 0);
    // No result to compare: the call must simply return on a handle without text.
    assigned.stepBack();

    SpellCheckerTextTokenizer empty(QString(), 0);
    EXPECT_FALSE(empty.hasNextToken());
    EXPECT_TRUE(empty.nextToken().isNull());
}

TEST(SpellCheckerTextTokenTest, ValueTextsAndAMismatchedRange)
{
    const SpellCheckerTextToken token(SpellCheckerTextToken::TokenTypeEmailAddress, QStringLiteral("a@b.c"),
                                      IndexRange(3, 8));
    EXPECT_EQ(token.toString(), QStringLiteral("SpellCheckerTextToken[m_tokenType=TokenTypeEmailAddress, m_data=a@b.c, "
                                               "m_charRange=IndexRange[m_startIndex=3, m_endIndex=8]]"));
    EXPECT_EQ(SpellCheckerTextToken().toString(), QStringLiteral("SpellCheckerTextToken[Null]"));
    EXPECT_NE(token, SpellCheckerTextToken(SpellCheckerTextToken::TokenTypeUrl, QStringLiteral("a@b.c"),
                                           IndexRange(3, 8)));

    // Has to exist before the calls below, whose log messages it is asked for.
    testkit::LogCapture log;
    // Three characters against a range of length 2: the constructor logs the mismatch and leaves a
    // token equal to the default one.
    const SpellCheckerTextToken wrong(SpellCheckerTextToken::TokenTypeWord, QStringLiteral("abc"), IndexRange(0, 2));
    EXPECT_TRUE(wrong.isNull());
    EXPECT_EQ(wrong, SpellCheckerTextToken());
    EXPECT_TRUE(log.contains(QStringLiteral("data.length() != charRange.length()")));

    // The value 9 is outside the named types, so the name falls back to "Unknown" and a message is
    // logged.
    EXPECT_EQ(SpellCheckerTextToken::tokenTypeName(SpellCheckerTextToken::TokenType(9)), QStringLiteral("Unknown"));
    EXPECT_TRUE(log.contains(QStringLiteral("Must never enter here.")));
}

TEST(SpellCheckerTextTokenCacheTest, OrdersByStartAndReplacesATokenOfTheSameStart)
{
    SpellCheckerTextTokenCache cache;
    // With nothing stored there is no index to return, hence -1.
    EXPECT_EQ(cache.getIndexByCursorPosition(0), -1);
    // Derives the end from the data, so length and range agree and the token doesn't turn null.
    auto word = [](const char *text, qint64 start) {
        const QString data = QString::fromLatin1(text);
        return SpellCheckerTextToken(SpellCheckerTextToken::TokenTypeWord, data, IndexRange(start, start + data.size()));
    };
    // Inserted out of order on purpose: "ab" must end up at index 0, and "xy" takes the place of
    // "cd" because both start at 3. Two tokens remain.
    cache.insert(word("cd", 3));
    cache.insert(word("ab", 0));
    cache.insert(word("xy", 3));
    ASSERT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.findTokenByIndex(0), word("ab", 0));
    EXPECT_EQ(cache.findTokenByIndex(1), word("xy", 3));
    EXPECT_TRUE(cache.findTokenByIndex(2).isNull());
    EXPECT_TRUE(cache.findTokenByIndex(-1).isNull());
    // Position 2 lies between the tokens, as "ab" ends at 2 and "xy" starts at 3. The lookup gives
    // the last token starting at or before the cursor, so 2 maps to index 0, while -1 comes before
    // all tokens and gives -1.
    EXPECT_EQ(cache.getIndexByCursorPosition(2), 0);
    EXPECT_EQ(cache.getIndexByCursorPosition(3), 1);
    EXPECT_EQ(cache.getIndexByCursorPosition(-1), -1);

    // Copies are independent.
    SpellCheckerTextTokenCache copy = cache;
    copy.insert(word("zz", 9));
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(copy.size(), 3);
}

// Offsets must count from the beginning of the text however long it grows; here the address starts
// at 16890 and ends at 16913.
TEST(SpellCheckerTextTokenizerTest, LongTextsKeepPositionsInTheWholeText)
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    text += QStringLiteral("https://example.com/end");
    const QList<SpellCheckerTextToken> tokens = readAll(SpellChecker::tokenizer(text, 0));
    // 2000 words, a space after each, and the address: 2000 + 2000 + 1.
    ASSERT_EQ(tokens.size(), 4001);
    EXPECT_EQ(tokens.last().tokenType(), SpellCheckerTextToken::TokenTypeUrl);
    EXPECT_EQ(tokens.last().charRange().endIndex(), text.size());
    // Cutting each range out of the text must give the token's own data, which would fail as soon
    // as one offset drifted.
    for (const SpellCheckerTextToken &token : tokens)
        ASSERT_EQ(QStringView(text).mid(token.charRange().startIndex(), token.charRange().length()), token.data());
}

} // namespace
