/*
 * Pins down how versions, numbers and hex bytes are parsed from text, along with version ordering
 * and printing and a byte hash. The number and hex parsers return a bool and leave the caller's
 * output alone on failure, which the tests show by presetting it. Version parsing instead returns
 * a null version holding four zeros. Failed version and hex parses must also log exactly one
 * critical message, so their tables capture the log for each row.
 */
#include "prime/ByteArrayUtil.h"
#include "prime/Scalars.h"
#include "prime/Version.h"

#include <QVariant>

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionTest, ParseTable)
{
    struct Case
    {
        const char *text;
        bool isNull;
        QList<int> numbers;
    };
    // Missing trailing parts become 0, so "1.2" reads as 1, 2, 0, 0. Spaces around the dots and a
    // leading sign are accepted. A fifth part, an empty part, a trailing dot, a non-number or a
    // value beyond int refuses the whole text, with no partly filled result.
    const Case cases[] = {
        {"1.2", false, {1, 2, 0, 0}},
        {"3 . 2 . 1", false, {3, 2, 1, 0}},
        {"3.2.11.40127", false, {3, 2, 11, 40127}},
        {"-1.+2", false, {-1, 2, 0, 0}},
        {"1.2.3.4.5", true, {0, 0, 0, 0}},
        {"1..2", true, {0, 0, 0, 0}},
        {"", true, {0, 0, 0, 0}},
        {"1.x", true, {0, 0, 0, 0}},
        {"1.2.", true, {0, 0, 0, 0}},
        {"99999999999", true, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        // The capture lives inside the loop so that an error logged for one row cannot count for
        // the next.
        testkit::LogCapture log;
        const Version v = Version::fromString(QLatin1String(c.text));
        EXPECT_EQ(v.isNull(), c.isNull) << c.text;
        EXPECT_EQ(v.toList(), c.numbers) << c.text;
        const QStringList critical = log.messages(QtCriticalMsg);
        if (c.isNull)
            EXPECT_EQ(critical, QStringList{QStringLiteral("Invalid version format: \"%1\"").arg(QLatin1String(c.text))});
        else
            EXPECT_TRUE(critical.isEmpty()) << c.text;
    }
}

TEST(VersionTest, CompareAndPrint)
{
    EXPECT_EQ(Version::fromString(QStringLiteral("1.2")), Version(1, 2, 0, 0));
    EXPECT_GT(Version::fromString(QStringLiteral("1.2")), Version(1, 1, 99, 99));
    // Parts compare as numbers; as text, "10" would sort before "9".
    EXPECT_GT(Version(3, 10, 0, 0), Version(3, 9, 9, 9));
    EXPECT_LT(Version(3, 9, 9, 9), Version(3, 10, 0, 0));
    EXPECT_FALSE(Version(1, 2, 3, 4) < Version(1, 2, 3, 4));
    EXPECT_EQ(Version(), Version(0, 0, 0, 0));
    EXPECT_TRUE(Version().isNull());
    EXPECT_FALSE(Version(0, 0, 0, 0).isNull());
    EXPECT_NE(Version(1, 0, 0, 0), Version(1, 0, 0, 1));
    EXPECT_EQ(Version(3, 2, 11, 40127).toMajorMinorPatchString(), QStringLiteral("3.2.11"));
    EXPECT_EQ(Version(3, 2, 11, 40127).toMajorMinorPatchBuildString(), QStringLiteral("3.2.11.40127"));
    EXPECT_EQ(Version().toMajorMinorPatchString(), QStringLiteral("0.0.0"));
    EXPECT_EQ(Version().toMajorMinorPatchBuildString(), QStringLiteral("0.0.0.0"));
    const QVariant variant = QVariant::fromValue(Version(1, 2, 3, 4));
    EXPECT_EQ(variant.value<Version>(), Version(1, 2, 3, 4));
}

template <typename T>
void expectParse(const char *text, int base, bool ok, T expected)
{
    // No expected value in the rows is 42, so finding 42 afterwards proves that a refused parse
    // wrote nothing. The expected argument is ignored for refused rows, which pass 0 there.
    T value = T(42);
    EXPECT_EQ(Scalars::fromString(QLatin1String(text), &value, base), ok) << text;
    EXPECT_EQ(value, ok ? expected : T(42)) << text;
}

// The limits are tested on both sides, so a value too wide for the type must be refused and not
// wrapped; "-1" is likewise refused for unsigned types.
TEST(ScalarsTest, IntegerWidthsAndBases)
{
    expectParse<quint8>("256", 10, false, 0);
    expectParse<quint8>("255", 10, true, 255);
    expectParse<quint8>("-1", 10, false, 0);
    expectParse<qint8>("-128", 10, true, -128);
    expectParse<qint8>("128", 10, false, 0);
    // Base 16 gives 7 * 16 + 15 = 127, the largest qint8.
    expectParse<qint8>("7f", 16, true, 127);
    expectParse<qint16>("-32768", 10, true, -32768);
    expectParse<qint16>("32768", 10, false, 0);
    expectParse<quint16>("65535", 10, true, 65535);
    expectParse<quint16>("65536", 10, false, 0);
    expectParse<int>("2147483647", 10, true, 2147483647);
    expectParse<int>("2147483648", 10, false, 0);
    // Base 0 picks the base from the prefix: 0x means 16, so 1f is 31, and in the next row a
    // leading 0 means 8, so "010" is 8.
    expectParse<int>("0x1f", 0, true, 31);
    expectParse<int>("010", 0, true, 8);
    // In base 36 the letter z is 35, so the value is 35 * 36 + 35 = 1295.
    expectParse<int>("zz", 36, true, 1295);
    expectParse<int>("12abc", 10, false, 0);
    expectParse<int>("", 10, false, 0);
    expectParse<uint>("4294967295", 10, true, 4294967295u);
    expectParse<uint>("-1", 10, false, 0);
    expectParse<qint64>("-9223372036854775808", 10, true, std::numeric_limits<qint64>::min());
    expectParse<qint64>("9223372036854775808", 10, false, 0);
    expectParse<quint64>("18446744073709551615", 10, true, std::numeric_limits<quint64>::max());
    expectParse<quint64>("18446744073709551616", 10, false, 0);
}

TEST(ScalarsTest, FloatingPoint)
{
    double d = 1.0;
    EXPECT_TRUE(Scalars::fromString(QStringLiteral("2.5e3"), &d));
    EXPECT_EQ(d, 2500.0);
    EXPECT_FALSE(Scalars::fromString(QStringLiteral("abc"), &d));
    EXPECT_EQ(d, 2500.0);
    float f = 1.0f;
    EXPECT_TRUE(Scalars::fromString(QStringLiteral("-0.25"), &f));
    EXPECT_EQ(f, -0.25f);
    // The value is out of range for a float; it must be refused, not stored as infinity.
    EXPECT_FALSE(Scalars::fromString(QStringLiteral("1e999"), &f));
    EXPECT_EQ(f, -0.25f);
}

TEST(ByteArrayUtilTest, FromHex)
{
    struct Case
    {
        QByteArray hex;
        bool ok;
        QByteArray bytes;
    };
    // Upper and lower case digits may be mixed. The "+f" and " f" rows have an even length but
    // contain a character that is not a hex digit, which a general number parser might accept. The
    // explicit lengths keep the zero byte in the last row from ending the array early.
    const Case cases[] = {
        {"0aFF", true, QByteArray("\x0a\xff", 2)},
        {"", true, QByteArray()},
        {"abc", false, {}},
        {"zz", false, {}},
        {"+f", false, {}},
        {" f", false, {}},
        {"00ff10", true, QByteArray("\x00\xff\x10", 3)},
    };
    for (const Case &c : cases) {
        testkit::LogCapture log;
        // A successful parse must replace this text, even with an empty result; a failed one must
        // leave it.
        QByteArray out("stale");
        EXPECT_EQ(ByteArrayUtil::fromHex(c.hex, &out), c.ok) << c.hex.constData();
        EXPECT_EQ(out, c.ok ? c.bytes : QByteArray("stale")) << c.hex.constData();
        if (c.ok)
            EXPECT_TRUE(log.messages().isEmpty());
        else
            EXPECT_EQ(log.messages(QtCriticalMsg),
                      QStringList{QStringLiteral("Wrong hexEncoded arg: \"%1\"").arg(QString::fromLatin1(c.hex))});
    }
}

// The hash starts at 0 and computes hash * 31 + byte. For "abc" that is 97, then 97 * 31 + 98 =
// 3105, then 3105 * 31 + 99 = 96354. Bytes count as signed: 01 FF gives 31 - 1 = 30, where an
// unsigned reading would give 286.
TEST(ByteArrayUtilTest, Int64HashCodeUsesSignedBytes)
{
    EXPECT_EQ(ByteArrayUtil::int64HashCode(QByteArray()), 0);
    EXPECT_EQ(ByteArrayUtil::int64HashCode(QByteArray("abc")), 96354);
    EXPECT_EQ(ByteArrayUtil::int64HashCode(QByteArray("\xff", 1)), -1);
    EXPECT_EQ(ByteArrayUtil::int64HashCode(QByteArray("\x01\xff", 2)), 30);
}

} // namespace
