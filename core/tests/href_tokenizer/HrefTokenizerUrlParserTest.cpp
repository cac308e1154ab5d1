#include "href_tokenizer/impl/HrefTokenizerUrlParser.h"

#include <gtest/gtest.h>

using href_tokenizer_impl::HrefTokenizerUrlParser;
using P = HrefTokenizerUrlParser;

TEST(HrefTokenizerUrlParserTest, CharacterAndPartTests)
{
    EXPECT_TRUE(P::isUnreserved(u'~'));
    EXPECT_TRUE(P::isUnreserved(u'ж'));
    EXPECT_FALSE(P::isUnreserved(u'!'));
    EXPECT_TRUE(P::isSubDelimiter(u'\''));
    EXPECT_TRUE(P::isReserved(u'@'));
    EXPECT_TRUE(P::isPercentEncodedAt(u"a%2f", 1));
    EXPECT_FALSE(P::isPercentEncodedAt(u"a%2", 1));
    EXPECT_FALSE(P::isPercentEncodedAt(u"%g0", 0));
    EXPECT_TRUE(P::isSchemeValid(u"svn+ssh"));
    EXPECT_FALSE(P::isSchemeValid(u"1http"));
    EXPECT_FALSE(P::isSchemeValid(u""));
    EXPECT_TRUE(P::isUserInfoValid(u"user:p%40ss"));
    EXPECT_FALSE(P::isUserInfoValid(u"us/er"));

    for (const char16_t *ok : {u"0.0.0.0", u"255.255.255.255", u"10.1.20.199"})
        EXPECT_TRUE(P::isIPv4(ok)) << QString::fromUtf16(ok).toStdString();
    for (const char16_t *bad : {u"256.1.1.1", u"01.1.1.1", u"1.1.1", u"1.1.1.1.", u"1.1.1.1a", u"1..1.1"})
        EXPECT_FALSE(P::isIPv4(bad)) << QString::fromUtf16(bad).toStdString();

    for (const char16_t *ok : {u"::", u"::1", u"1::", u"2001:db8::1", u"1:2:3:4:5:6:7:8", u"::ffff:1.2.3.4",
                               u"1:2:3:4:5:6:1.2.3.4", u"1::1.2.3.4", u"fe80::abcd:1"})
        EXPECT_TRUE(P::isIPv6(ok)) << QString::fromUtf16(ok).toStdString();
    for (const char16_t *bad : {u"1:2", u"1:2:3:4:5:6:7:8:9", u"1::2::3", u":1", u"1:", u"12345::", u"g::1",
                                u"1:2:3:4:5:6::1.2.3.4", u"1:2:3:4:5:6:7:1.2.3.4", u"::1.2.3", u":"})
        EXPECT_FALSE(P::isIPv6(bad)) << QString::fromUtf16(bad).toStdString();

    EXPECT_TRUE(P::isIPvFuture(u"v1.x:y"));
    EXPECT_TRUE(P::isIPvFuture(u"vAf."));
    EXPECT_FALSE(P::isIPvFuture(u"V1.x"));
    EXPECT_FALSE(P::isIPvFuture(u"v.xx"));
    EXPECT_FALSE(P::isIPvFuture(u"v1x"));
}

TEST(HrefTokenizerUrlParserTest, Parts)
{
    HrefTokenizerUrlParser parser;
    const QString text = QStringLiteral("https://me:secret@Host.Example:8443/a/b;c?x=1#top rest");
    ASSERT_TRUE(parser.parseUrl(text, false));
    EXPECT_TRUE(parser.isUrlValid());
    EXPECT_EQ(parser.url(), u"https://me:secret@Host.Example:8443/a/b;c?x=1#top");
    EXPECT_EQ(parser.scheme(), u"https");
    EXPECT_EQ(parser.user(), u"me");
    EXPECT_EQ(parser.password(), u"secret");
    EXPECT_EQ(parser.host(), u"Host.Example");
    EXPECT_EQ(parser.port(), u"8443");
    EXPECT_EQ(parser.path(), u"/a/b;c");
    EXPECT_EQ(parser.query(), u"x=1");
    EXPECT_EQ(parser.fragment(), u"top");

    // Invalid user info is not taken: the "@" then belongs to the path.
    ASSERT_TRUE(parser.parseUrl(QStringLiteral("http://h/x@y"), false));
    EXPECT_TRUE(parser.user().isEmpty());
    EXPECT_EQ(parser.host(), u"h");
    EXPECT_EQ(parser.path(), u"/x@y");

    // Reading stopped early: query and fragment are not part of the address.
    ASSERT_TRUE(parser.parseUrl(QStringLiteral("http://h/x\"y?q"), false));
    EXPECT_EQ(parser.url(), u"http://h/x");

    ASSERT_TRUE(parser.parseUrl(QStringLiteral("http://1.2.3.4:80/"), false));
    EXPECT_TRUE(parser.isHostIPv4());
    ASSERT_TRUE(parser.parseUrl(QStringLiteral("http://1.2.3.4.5/"), false));
    EXPECT_FALSE(parser.isHostIPv4());
    EXPECT_EQ(parser.host(), u"1.2.3.4.5");

    ASSERT_TRUE(parser.parseUrl(QStringLiteral("www.a.b:80/p"), true));
    EXPECT_EQ(parser.host(), u"www.a.b");
    EXPECT_EQ(parser.url(), u"www.a.b:80/p");

    EXPECT_FALSE(parser.parseUrl(QStringLiteral("http://[::1/"), false));
    EXPECT_EQ(parser.errorText(), QStringLiteral("IPv6 enclosing bracket not found"));
    EXPECT_FALSE(parser.parseUrl(QStringLiteral("http://[1:2]/"), false));
    EXPECT_EQ(parser.errorText(), QStringLiteral("Invalid IPv6 or IPvFuture"));
    EXPECT_FALSE(parser.parseUrl(QStringLiteral("http://h:8a"), false));
    EXPECT_EQ(parser.errorText(), QStringLiteral("Port not a number"));
    EXPECT_TRUE(parser.isUrlValid());
    EXPECT_EQ(parser.url(), u"http://h");
    EXPECT_FALSE(parser.parseUrl(QStringLiteral("http://h:_"), false));
    EXPECT_EQ(parser.errorText(), QStringLiteral("Port not a number"));
    EXPECT_FALSE(parser.parseUrl(QStringLiteral("http://h:65536"), false));
    EXPECT_EQ(parser.errorText(), QStringLiteral("Port value exceeds maximum"));
    EXPECT_FALSE(parser.parseUrl(QStringLiteral("http://"), false));
    EXPECT_EQ(parser.errorText(), QStringLiteral("Path after empty authority is empty or doesn't start with '/'"));
    EXPECT_FALSE(parser.parseUrl(QStringLiteral("nocolon"), false));
    EXPECT_EQ(parser.errorText(), QStringLiteral("Scheme not found"));
    EXPECT_FALSE(parser.parseUrl(QStringLiteral("1x:y"), false));
    EXPECT_EQ(parser.errorText(), QStringLiteral("Scheme contains invalid characters"));
    EXPECT_FALSE(parser.parseUrl(QStringLiteral(" http://x"), false)); // empty working input

    // A host name of more than 253 characters is no host.
    EXPECT_FALSE(parser.parseUrl(QStringLiteral("http://") + QStringLiteral("ab.").repeated(90), false));
    EXPECT_TRUE(parser.parseUrl(QStringLiteral("http://") + QStringLiteral("ab.").repeated(84), false));
    EXPECT_TRUE(parser.isUrlValid());
}
