/*
 * Pins the string helpers of StringUtil: trimming, hashing, line and word splitting, HTML
 * decoding, edit distance and loading text from Qt resources. Most tests are tables of input and
 * expected output, where the odd rows fix edge cases. The resource test goes further and builds
 * real resource files with Qt's rcc tool, so that uncompressed, zlib and zstd data pass through
 * the loader. Its helper registers a file, and the test must unregister it before the temporary
 * directory disappears.
 */
#include "prime/StringUtil.h"

#include "testkit/LogCapture.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StringUtilTest, TrimmingBySpaceRule)
{
    // U+00A0, the no-break space, counts as a blank here. Trimming everything away gives a null
    // string, not just an empty one.
    const QString blanks = QStringLiteral(" \t") + QChar(0xA0) + QStringLiteral("\n");
    EXPECT_TRUE(StringUtil::trimmedLeft(blanks).isNull());
    EXPECT_TRUE(StringUtil::trimmedRight(blanks).isNull());
    EXPECT_TRUE(StringUtil::trimmedLeft(QString()).isNull());
    EXPECT_EQ(StringUtil::trimmedLeft(QChar(0x2003) + QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(StringUtil::trimmedLeft(QStringLiteral("  a b  ")), QStringLiteral("a b  "));
    // The \x85 escape is U+0085, the next-line control character, which also counts as a blank.
    EXPECT_EQ(StringUtil::trimmedRight(QStringLiteral("  a b \x85")), QStringLiteral("  a b"));
    EXPECT_EQ(StringUtil::trimmedLeftAll({QStringLiteral(" a"), QStringLiteral("b ")}),
              (QStringList{QStringLiteral("a"), QStringLiteral("b ")}));
    EXPECT_EQ(StringUtil::trimmedRightAll({QStringLiteral(" a"), QStringLiteral("b ")}),
              (QStringList{QStringLiteral(" a"), QStringLiteral("b")}));
}

TEST(StringUtilTest, TrimmingByChars)
{
    const QString dash = QStringLiteral("-");
    EXPECT_EQ(StringUtil::trimmed(QStringLiteral("--a-b--"), dash), QStringLiteral("a-b"));
    EXPECT_EQ(StringUtil::trimmedLeft(QStringLiteral("--a-b--"), dash), QStringLiteral("a-b--"));
    EXPECT_EQ(StringUtil::trimmedRight(QStringLiteral("--a-b--"), dash), QStringLiteral("--a-b"));
    // The second argument is a set of characters, not a prefix or suffix, so its order does not
    // matter.
    EXPECT_TRUE(StringUtil::trimmed(QStringLiteral("-_-"), QStringLiteral("_-")).isNull());
    // With an explicit set, blanks are ordinary characters and stay.
    EXPECT_EQ(StringUtil::trimmed(QStringLiteral(" a "), dash), QStringLiteral(" a "));
}

TEST(StringUtilTest, CharacterTestsAndHashes)
{
    EXPECT_TRUE(StringUtil::contains(QStringLiteral("abc"), 'b'));
    EXPECT_FALSE(StringUtil::contains(QStringLiteral("abc"), 'B'));
    EXPECT_TRUE(StringUtil::containsAnyOfChars(QStringLiteral("abc"), QStringLiteral("xyc")));
    EXPECT_FALSE(StringUtil::containsAnyOfChars(QStringLiteral("abc"), QStringLiteral("ABC")));
    // An empty set contains nothing to find, so the answer is false.
    EXPECT_FALSE(StringUtil::containsAnyOfChars(QStringLiteral("abc"), QString()));
    EXPECT_TRUE(StringUtil::equalsCaseInsensitive(QStringLiteral("AbC"), QStringLiteral("aBc")));
    EXPECT_FALSE(StringUtil::equalsCaseInsensitive(QStringLiteral("a"), QStringLiteral("b")));

    // With a factor of 31 per step: 97 * 961 + 98 * 31 + 99 = 96354.
    EXPECT_EQ(StringUtil::hashCode(QStringLiteral("abc")), 96354);
    EXPECT_EQ(StringUtil::hashCode(QString()), 0);
    EXPECT_EQ(StringUtil::int64HashCode(QStringLiteral("abc")), 96354);
    // Wraps like a 32-bit Java int: "polygenelubricants".hashCode() == Integer.MIN_VALUE.
    EXPECT_EQ(StringUtil::hashCode(QStringLiteral("polygenelubricants")), std::numeric_limits<int>::min());
    // The 64-bit hash agrees with the 32-bit one for short text, but keeps the high bits that the
    // 32-bit one loses here.
    EXPECT_EQ(StringUtil::int64HashCode(QStringLiteral("polygenelubricants")), Q_INT64_C(6153153060169318400));
}

TEST(StringUtilTest, Lines)
{
    // A CR LF pair is one break, and a lone CR or LF is one too. The break at the end leaves an
    // empty last line.
    EXPECT_EQ(StringUtil::splitTextToLines(QStringLiteral("a\r\nb\rc\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString()}));
    // Null text still gives one empty line, not an empty list.
    EXPECT_EQ(StringUtil::splitTextToLines(QString()), QStringList{QString()});
    // Lines are trimmed before the blank ones are dropped, so lines made of blanks go as well.
    EXPECT_EQ(StringUtil::splitTextToTrimmedNonBlankLines(QStringLiteral(" a \r\n\r\n b ")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(StringUtil::joinLinesToText({QStringLiteral("a"), QString(), QStringLiteral("b")}),
              QStringLiteral("a\n\nb"));
}

TEST(StringUtilTest, ListMaps)
{
    // The empty entry shows that the case and trim helpers keep the list's length and positions.
    // removeEmptyStrings() drops it and leaves the blanks of the others alone.
    const QStringList list{QStringLiteral(" Ab "), QString(), QStringLiteral("c")};
    EXPECT_EQ(StringUtil::toUpperAll(list), (QStringList{QStringLiteral(" AB "), QString(), QStringLiteral("C")}));
    EXPECT_EQ(StringUtil::toLowerAll(list), (QStringList{QStringLiteral(" ab "), QString(), QStringLiteral("c")}));
    EXPECT_EQ(StringUtil::trimmedAll(list), (QStringList{QStringLiteral("Ab"), QString(), QStringLiteral("c")}));
    EXPECT_EQ(StringUtil::removeEmptyStrings(list), (QStringList{QStringLiteral(" Ab "), QStringLiteral("c")}));
}

TEST(StringUtilTest, HtmlEscapesDecodedOnce)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    // Decoding is a single pass: the ampersand produced from &amp;lt; must not start a new escape,
    // so the result is &lt; and not a less-than sign. Replacing &amp; first and the others
    // afterwards would break this. Names are case-sensitive, and &apos; and numeric escapes stay
    // as they are.
    const Case cases[] = {
        {"&lt;b&gt; &amp;amp;", "<b> &amp;"},
        {"&amp;lt;", "&lt;"},
        {"&amp;quot;", "&quot;"},
        {"&amp;nbsp;", "&nbsp;"},
        {"&quot;q&quot;&nbsp;x", "\"q\" x"},
        {"&LT; &apos; &#60;", "&LT; &apos; &#60;"},
        {"a&amp;b", "a&b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringUtil::fromHtmlEscaped(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

TEST(StringUtilTest, HtmlToPlainText)
{
    // A tag becomes a blank and a run of whitespace shrinks to one, so words on both sides of a
    // tag stay apart.
    EXPECT_EQ(StringUtil::htmlToPlainText(QStringLiteral("a<br/>b\n\n c")), QStringLiteral("a b c"));
    // Escapes are not decoded here, and the blanks left by the outer tags are not trimmed.
    EXPECT_EQ(StringUtil::htmlToPlainText(QStringLiteral("<p>x &amp; y</p>")), QStringLiteral(" x &amp; y "));
}

TEST(StringUtilTest, ReversedAndCamelCase)
{
    EXPECT_EQ(StringUtil::reversed(QStringLiteral("abc")), QStringLiteral("cba"));
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one surrogate pair
    // Reversal works on UTF-16 units, so the halves of the pair swap and the text is invalid until
    // it is reversed again.
    const QString reversedPair = StringUtil::reversed(pair);
    EXPECT_EQ(reversedPair.size(), 2);
    EXPECT_EQ(reversedPair.at(0), pair.at(1));
    EXPECT_EQ(StringUtil::reversed(reversedPair), pair);

    struct Case
    {
        const char *word;
        QStringList parts;
    };
    // A split falls where a lower-case letter is directly followed by an upper-case one. XMLParser
    // therefore stays whole, since its P follows an L, and a digit or blank before the capital
    // prevents a split. Empty input gives an empty list.
    const Case cases[] = {
        {"fooBarBaz", {"foo", "Bar", "Baz"}},
        {"getXMLParser", {"get", "XMLParser"}},
        {"abc1Def", {"abc1Def"}},
        {"a Bc", {"a Bc"}},
        {"CanWrite", {"Can", "Write"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringUtil::splitCamelCase(QLatin1String(c.word)), c.parts) << c.word;
    // Letter case follows Unicode, so the boundary between ß and Ä is found too.
    EXPECT_EQ(StringUtil::splitCamelCase(QString::fromUtf8("großÄrger")),
              (QStringList{QString::fromUtf8("groß"), QString::fromUtf8("Ärger")}));
}

TEST(StringUtilTest, DamerauLevenshteinDistance)
{
    struct Case
    {
        const char *a;
        const char *b;
        int distance;
    };
    // Swapping two neighbours costs 1. The pair ca and abc tells the variants apart: it is 3 here
    // because a swapped pair may not be edited again, while the unrestricted distance would be 2.
    const Case cases[] = {
        {"ab", "ba", 1}, {"ca", "abc", 3}, {"", "abc", 3}, {"abc", "", 3}, {"kitten", "sitting", 3},
        {"abc", "abc", 0}, {"abcd", "acbd", 1}, {"flaw", "lawn", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringUtil::damerauLevenshteinDistance(QLatin1String(c.a), QLatin1String(c.b)), c.distance)
            << c.a << " / " << c.b;
}

TEST(StringUtilTest, DamerauLevenshteinSubstringMatch)
{
    struct Case
    {
        const char *text;
        const char *pattern;
        int maxDistance;
        int distance;
        int start;
        const char *matched;
    };
    // The distance is that of the best matching part: "wrold" needs one swap to become "world" at
    // index 6. A limit below the distance leaves the returned value alone but reports no position,
    // so a limit of 0 gives 1 with start -1. With "xyz" nothing matches: one replacement and two
    // insertions make 3, and "a" at index 0 is reported. If one side is empty, the result is the
    // length of the other.
    const Case cases[] = {
        {"hello world", "wrold", 5, 1, 6, "world"},
        {"hello world", "wrold", 0, 1, -1, ""},
        {"abcdef", "cde", 5, 0, 2, "cde"},
        {"abcdef", "d", 5, 0, 3, "d"},
        {"abcdef", "xyz", 5, 3, 0, "a"},
        {"abcdef", "xyz", 2, 3, -1, ""},
        {"", "abc", 5, 3, -1, ""},
        {"abc", "", 5, 3, -1, ""},
    };
    for (const Case &c : cases) {
        // The preset values show that both outputs are overwritten even when no match is reported.
        QString matched = QStringLiteral("stale");
        int start = 42;
        EXPECT_EQ(StringUtil::damerauLevenshteinDistanceSubstringMatch(QLatin1String(c.text), QLatin1String(c.pattern),
                                                                       &matched, &start, c.maxDistance),
                  c.distance)
            << c.text << " / " << c.pattern;
        EXPECT_EQ(start, c.start) << c.text << " / " << c.pattern;
        EXPECT_EQ(matched, QLatin1String(c.matched)) << c.text << " / " << c.pattern;
    }
    // Null out pointers are allowed.
    EXPECT_EQ(StringUtil::damerauLevenshteinDistanceSubstringMatch(QStringLiteral("abc"), QStringLiteral("bc"), nullptr,
                                                                   nullptr, 3),
              0);
}

// Builds a binary resource file with Qt's rcc and registers it under the given root.
bool registerResource(const QTemporaryDir &dir, const QByteArray &text, const QString &algorithm, const QString &root)
{
    // rcc is looked up in the directory of Qt's helper programs. If it is not there, the function
    // returns false and the caller skips its test.
    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
    if (!QFileInfo::exists(rcc))
        return false;
    QFile data(dir.filePath(QStringLiteral("text.txt")));
    QFile qrc(dir.filePath(QStringLiteral("res.qrc")));
    if (!data.open(QIODevice::WriteOnly) || !qrc.open(QIODevice::WriteOnly))
        return false;
    data.write(text);
    // Closing both files flushes them to disk, which must happen before rcc reads them.
    data.close();
    qrc.write("<RCC><qresource prefix=\"/\"><file>text.txt</file></qresource></RCC>");
    qrc.close();
    const QString out = dir.filePath(QStringLiteral("res.rcc"));
    QStringList args{QStringLiteral("--binary"), qrc.fileName(), QStringLiteral("-o"), out};
    // A threshold of 0 keeps rcc from storing the text uncompressed because the saving is too
    // small.
    if (!algorithm.isEmpty())
        args << QStringLiteral("--compress-algo") << algorithm << QStringLiteral("--threshold") << QStringLiteral("0");
    else
        args << QStringLiteral("--no-compress");
    // A failed start, a crash and an error exit code all give a nonzero result, for example when
    // rcc does not know the algorithm.
    if (QProcess::execute(rcc, args) != 0)
        return false;
    // The text is then found at the root followed by /text.txt. Unregistering needs the same file
    // path and root.
    return QResource::registerResource(out, root);
}

TEST(StringUtilTest, LoadFromResourcePlainAndCompressed)
{
    // The repetition makes the text compress well, and the umlaut and ß show that the bytes are
    // decoded as UTF-8.
    const QByteArray text = QString::fromUtf8("Grüße ").repeated(40).toUtf8();
    const struct
    {
        const char *algorithm;
        QResource::Compression compression;
    } cases[] = {
        {"", QResource::NoCompression},
        {"zlib", QResource::ZlibCompression},
        // rcc's default where Qt is built with zstd.
        {"zstd", QResource::ZstdCompression},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString algorithm = QString::fromLatin1(c.algorithm);
        // Separate roots keep the registered files from hiding one another.
        const QString root = QStringLiteral("/res_") + (algorithm.isEmpty() ? QStringLiteral("plain") : algorithm);
        if (!registerResource(dir, text, algorithm, root))
            GTEST_SKIP() << "rcc not available";
        // Declared after dir, so it runs before the directory is deleted, and also when a failed
        // ASSERT leaves the test early.
        const auto unregister = qScopeGuard([&] {
            EXPECT_TRUE(QResource::unregisterResource(dir.filePath(QStringLiteral("res.rcc")), root));
        });
        const QString path = QStringLiteral(":") + root + QStringLiteral("/text.txt");
        // Confirms that rcc really used the intended compression; otherwise a plain copy could
        // load and the decompression would go untested.
        ASSERT_EQ(QResource(path).compressionAlgorithm(), c.compression);
        QString loaded;
        EXPECT_TRUE(StringUtil::loadFromResource(path, &loaded)) << c.algorithm;
        EXPECT_EQ(loaded, QString::fromUtf8(text)) << c.algorithm;
    }
}

TEST(StringUtilTest, LoadFromMissingResource)
{
    // Must exist before the call, so that the message logged by the failing load is captured.
    testkit::LogCapture log;
    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(StringUtil::loadFromResource(QStringLiteral(":/no/such/resource.txt"), &text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    // The whole list is compared, so the failure must log exactly one critical message. The text
    // checked above keeps its old value.
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{QStringLiteral("Cannot load QString by resourcePathName= \":/no/such/resource.txt\"")});
}

} // namespace
