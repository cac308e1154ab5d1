/*
 * Pins how CsvUtil writes a list as CSV text and reads it back, for strings and for integers in a
 * given base. Writing quotes a field when its content needs it; reading undoes that and also
 * accepts loose blanks around fields. A successful read replaces the target list, and a failed one
 * returns false and leaves it as it was, which the tests show by filling the list beforehand.
 */
#include "prime/CsvUtil.h"

#include <gtest/gtest.h>

namespace {

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(CsvUtilTest, WriteStrings)
{
    struct Case
    {
        QStringList items;
        const char *line;
    };
    // Commas, quotes, line breaks and blanks at either end force quoting, while an inner blank
    // does not. Quotes are doubled, so a lone quote becomes four. A list with one empty string and
    // an empty list both give an empty line.
    const Case cases[] = {
        {{"a b", "c,d", "\""}, "a b,\"c,d\",\"\"\"\""},
        {{" a", "b "}, "\" a\",\"b \""},
        {{"", "a"}, ",a"},
        {{"a", "", "b"}, "a,,b"},
        {{""}, ""},
        {{}, ""},
        {{"x\ny", "r\rs"}, "\"x\ny\",\"r\rs\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CsvUtil::toCsv(c.items), q(c.line)) << c.line;
}

TEST(CsvUtilTest, ReadStrings)
{
    struct Case
    {
        const char *line;
        QStringList items;
    };
    // Blanks before a field or a comma are dropped, but those at the end of an unquoted last field
    // stay. Quoted blanks are kept. Blank input and a lone pair of quotes give an empty list. In
    // "a" "b" the blank between the quoted parts vanishes, and the two quotes around it read as
    // one doubled quote.
    const Case cases[] = {
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"", {}},
        {"   ", {}},
        {"\"\"", {}},
        {" a , b", {"a", "b"}},
        {"\"a\" , b", {"a", "b"}},
        {"a, b ", {"a", "b "}},
        {"\"abc", {"abc"}},
        {"\"x, \"\"y\"\"\",z", {"x, \"y\"", "z"}},
        {"\"a\" \"b\"", {"a\"b"}},
        {"\" a \",b", {" a ", "b"}},
        {"\"a\"   ", {"a"}},
        {"a b,c", {"a b", "c"}},
        {"\"l1\nl2\"", {"l1\nl2"}},
    };
    for (const Case &c : cases) {
        QStringList items{QStringLiteral("stale")};
        EXPECT_TRUE(CsvUtil::fromCsv(q(c.line), &items)) << c.line;
        EXPECT_EQ(items, c.items) << c.line;
    }
}

TEST(CsvUtilTest, MalformedLinesLeaveListUntouched)
{
    // The last line fails in its second field, after x was read, so partial results must not reach
    // the list.
    for (const char *line : {"\"a\"b", "a\"b", "x,\"a\" b,c"}) {
        QStringList items{QStringLiteral("stale")};
        EXPECT_FALSE(CsvUtil::fromCsv(q(line), &items)) << line;
        EXPECT_EQ(items, QStringList{QStringLiteral("stale")}) << line;
    }
}

TEST(CsvUtilTest, RoundTrip)
{
    // A list holding one empty string is not here, because it is written as an empty line and
    // reads back as an empty list.
    const QStringList lists[] = {
        {"", "a"},
        {"a b", "c,d", "\"", " lead", "trail ", "x\ny"},
        {q("ünï"), "plain"},
    };
    for (const QStringList &list : lists) {
        QStringList back;
        ASSERT_TRUE(CsvUtil::fromCsv(CsvUtil::toCsv(list), &back));
        EXPECT_EQ(back, list);
    }
}

TEST(CsvUtilTest, NumberLists)
{
    EXPECT_EQ(CsvUtil::toCsv(QList<int>{1, -2, 3}, 10), QStringLiteral("1,-2,3"));
    // Hex output is lower case without a prefix; 1 << 40 is a 1 followed by ten zeros.
    EXPECT_EQ(CsvUtil::toCsv(QList<qint64>{255, Q_INT64_C(1) << 40}, 16), QStringLiteral("ff,10000000000"));
    EXPECT_EQ(CsvUtil::toCsv(QList<int>{}, 10), QString());

    QList<int> ints{99};
    EXPECT_TRUE(CsvUtil::fromCsv(QStringLiteral("1,2,3"), &ints, 10));
    EXPECT_EQ(ints, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(CsvUtil::fromCsv(QStringLiteral("ff"), &ints, 16));
    EXPECT_EQ(ints, QList<int>{255});
    // Empty text is a valid empty list, not an error, so the earlier 255 is cleared.
    EXPECT_TRUE(CsvUtil::fromCsv(QString(), &ints, 10));
    EXPECT_TRUE(ints.isEmpty());

    QList<qint64> longs{7};
    // 9223372036854775808 is one above the largest qint64. An empty field is an error for numbers,
    // although string lists accept it.
    for (const char *bad : {"1,x", "1,,2", "9223372036854775808", "1\"2", "\"1\"x"}) {
        EXPECT_FALSE(CsvUtil::fromCsv(q(bad), &longs, 10)) << bad;
        EXPECT_EQ(longs, QList<qint64>{7}) << bad;
    }
    EXPECT_TRUE(CsvUtil::fromCsv(QStringLiteral("9223372036854775807, -1"), &longs, 10));
    EXPECT_EQ(longs, (QList<qint64>{std::numeric_limits<qint64>::max(), -1}));
    // One above the largest int: the range check follows the list's element type, not qint64.
    EXPECT_FALSE(CsvUtil::fromCsv(QStringLiteral("2147483648"), &ints, 10));
    // An unclosed quote is accepted with what follows it.
    EXPECT_TRUE(CsvUtil::fromCsv(QStringLiteral("\"12"), &ints, 10));
    EXPECT_EQ(ints, QList<int>{12});
}

} // namespace
