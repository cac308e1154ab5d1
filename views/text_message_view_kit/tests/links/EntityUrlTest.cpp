#include "EntityUrl.h"

#include "href_tokenizer/HrefToken.h"
#include "href_tokenizer/HrefTokenizer.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using text_message_view_kit::EntityUrl;

struct ReadCase
{
    const char *url;
    EntityUrl::EntityType type;
    // Ignored when the type is Unknown: the test then expects -1, and the 0 in those rows is only
    // a filler.
    qint64 id;
};

class EntityUrlReadTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(EntityUrlReadTest, ReadsTheEntityOrUnknownWithoutALogLine)
{
    const ReadCase c = GetParam();
    testkit::LogCapture log;
    const EntityUrl read = EntityUrl::fromUrl(QUrl(QString::fromUtf8(c.url)));
    EXPECT_EQ(read.m_entityType, c.type);
    EXPECT_EQ(read.m_entityId, c.type == EntityUrl::Unknown ? -1 : c.id);
    // Malformed links are rejected silently; only an id too large for 64 bits is logged, which has
    // its own test.
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(QLatin1Char('\n')).toStdString();
}

// The number of slashes after the scheme may be none, one or three, since all leave the host
// empty. Query, fragment and one trailing slash are ignored, "%34%32" decodes to "42", and leading
// zeros vanish, so "007" gives 7. Upper case is accepted in the scheme, which QUrl lowers, but not
// in the kind. A sign, a letter after the digits, a further path segment or a missing id gives
// Unknown.
INSTANTIATE_TEST_SUITE_P(
    Links, EntityUrlReadTest,
    ::testing::Values(ReadCase{"ombrix:///user/42", EntityUrl::User, 42},
                      ReadCase{"ombrix:/user/42", EntityUrl::User, 42},
                      ReadCase{"ombrix:user/42", EntityUrl::User, 42},
                      ReadCase{"ombrix:///room/7/", EntityUrl::Room, 7},
                      ReadCase{"ombrix:///message/5?x=1#top", EntityUrl::Message, 5},
                      ReadCase{"ombrix:///attachment/9", EntityUrl::Attachment, 9},
                      ReadCase{"ombrix:///user/%34%32", EntityUrl::User, 42},
                      ReadCase{"ombrix:///room/007", EntityUrl::Room, 7},
                      ReadCase{"ombrix:///room/0", EntityUrl::Room, 0},
                      ReadCase{"ombrix:///message/9223372036854775807", EntityUrl::Message,
                               std::numeric_limits<qint64>::max()},
                      // "user" becomes the host and the path is "/42".
                      ReadCase{"ombrix://user/42", EntityUrl::Unknown, 0},
                      ReadCase{"ombrix:///User/42", EntityUrl::Unknown, 0},
                      ReadCase{"ombrix:///users/42", EntityUrl::Unknown, 0},
                      ReadCase{"ombrix:///room/7/x", EntityUrl::Unknown, 0},
                      ReadCase{"ombrix:///room/7x", EntityUrl::Unknown, 0},
                      ReadCase{"ombrix:///room/-7", EntityUrl::Unknown, 0},
                      ReadCase{"ombrix:///room/", EntityUrl::Unknown, 0},
                      ReadCase{"OMBRIX:///user/42", EntityUrl::User, 42},
                      ReadCase{"https://example.com/user/42", EntityUrl::Unknown, 0},
                      ReadCase{"https:///user/42", EntityUrl::Unknown, 0},
                      ReadCase{"", EntityUrl::Unknown, 0}));

TEST(EntityUrlTest, AnIdBeyondSixtyFourBitsIsLoggedAndUnknown)
{
    // The id is all digits, so it has the right form, but it exceeds 9223372036854775807, the
    // largest qint64. The result equals the default value, and exactly one critical line must name
    // the id.
    testkit::LogCapture log;
    const EntityUrl read = EntityUrl::fromUrl(QUrl(QStringLiteral("ombrix:///message/12345678901234567890")));
    EXPECT_EQ(read, EntityUrl());
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith(QStringLiteral("Bad referenced entity id: ")));
    EXPECT_TRUE(log.messages(QtCriticalMsg).first().contains(QStringLiteral("12345678901234567890")));
}

TEST(EntityUrlTest, WritesTheLinkOfEachKind)
{
    // Three slashes keep the host empty; with two, "user" would be taken as the host and the link
    // would not read back.
    EXPECT_EQ(EntityUrl(EntityUrl::User, 42).toUrlString(), QStringLiteral("ombrix:///user/42"));
    EXPECT_EQ(EntityUrl(EntityUrl::Room, 7).toUrlString(), QStringLiteral("ombrix:///room/7"));
    EXPECT_EQ(EntityUrl(EntityUrl::Message, 1042).toUrlString(), QStringLiteral("ombrix:///message/1042"));
    EXPECT_EQ(EntityUrl(EntityUrl::Attachment, 9).toUrlString(), QStringLiteral("ombrix:///attachment/9"));
    // A negative id is written with its sign and does not read back.
    EXPECT_EQ(EntityUrl(EntityUrl::User, -1).toUrlString(), QStringLiteral("ombrix:///user/-1"));
    EXPECT_EQ(EntityUrl::fromUrl(QUrl(EntityUrl(EntityUrl::User, -1).toUrlString())), EntityUrl());
}

TEST(EntityUrlTest, TheUnknownValueWritesANullStringAndWarns)
{
    testkit::LogCapture log;
    EXPECT_EQ(EntityUrl().m_entityType, EntityUrl::Unknown);
    EXPECT_EQ(EntityUrl().m_entityId, -1);
    // The string must be null, not just empty, and this single call accounts for the one warning
    // expected below.
    EXPECT_TRUE(EntityUrl().toUrlString().isNull());
    EXPECT_EQ(log.messages(QtWarningMsg), QStringList{QStringLiteral("Trying to create link to Unknown entity")});
}

TEST(EntityUrlTest, EveryKindAndIdRoundTrips)
{
    // Zero and the largest qint64 are the ends of the range that survives a round trip; negative
    // ids are left out because the reader refuses their sign.
    const qint64 ids[] = {0, 1, 1042, std::numeric_limits<qint64>::max()};
    for (const EntityUrl::EntityType type :
         {EntityUrl::User, EntityUrl::Room, EntityUrl::Message, EntityUrl::Attachment}) {
        for (const qint64 id : ids) {
            const EntityUrl written(type, id);
            EXPECT_EQ(EntityUrl::fromUrl(QUrl(written.toUrlString())), written) << written.toUrlString().toStdString();
        }
    }
}

TEST(EntityUrlTest, TheSchemeIsComparedAsTheParserGivesIt)
{
    // The whole scheme has to match: one extra letter fails, and so does "ombrix" standing as the
    // host of an http link.
    EXPECT_TRUE(EntityUrl::isSchemeValid(QUrl(QStringLiteral("ombrix:///user/1"))));
    EXPECT_FALSE(EntityUrl::isSchemeValid(QUrl(QStringLiteral("ombrixx:///user/1"))));
    EXPECT_FALSE(EntityUrl::isSchemeValid(QUrl(QStringLiteral("http://ombrix/user/1"))));
}

struct RepairCase
{
    // Decides whether the text is looked at: the same glued link is cut as Url but left alone as
    // TextNormal.
    HrefTokenType::Value type;
    const char *text;
    const char *repaired;
};

class EntityUrlRepairTest : public ::testing::TestWithParam<RepairCase>
{
};

TEST_P(EntityUrlRepairTest, CutsGluedTextOffAnEntityLinkOnly)
{
    const RepairCase c = GetParam();
    // Any start other than zero would do for 17; it shows that the repair cuts at the end only and
    // leaves the token's position and type as they were.
    HrefToken token(c.type, QString::fromUtf8(c.text), 17);
    EntityUrl::processOmbrixUrlInHrefToken(&token);
    EXPECT_EQ(token.text(), QString::fromUtf8(c.repaired));
    EXPECT_EQ(token.startIndex(), 17);
    EXPECT_EQ(token.type(), HrefTokenType(c.type));
    EXPECT_FALSE(token.isNull());
}

// The cut falls right after the id, or after the slash that follows it: "12abc" becomes "12" and
// "12/abc" becomes "12/". Links that already end there stay unchanged, as do an unknown kind like
// "foo" and a web address with the same path.
INSTANTIATE_TEST_SUITE_P(
    Tokens, EntityUrlRepairTest,
    ::testing::Values(RepairCase{HrefTokenType::Url, "ombrix:///message/12abc", "ombrix:///message/12"},
                      RepairCase{HrefTokenType::Url, "ombrix:///message/12/abc", "ombrix:///message/12/"},
                      RepairCase{HrefTokenType::Url, "ombrix:///message/12", "ombrix:///message/12"},
                      RepairCase{HrefTokenType::Url, "ombrix:///message/12/", "ombrix:///message/12/"},
                      RepairCase{HrefTokenType::Url, "ombrix:///foo/1", "ombrix:///foo/1"},
                      RepairCase{HrefTokenType::Url, "https://x.org/message/12abc", "https://x.org/message/12abc"},
                      RepairCase{HrefTokenType::WwwUrl, "www.x.org/message/12abc", "www.x.org/message/12abc"},
                      RepairCase{HrefTokenType::EmailAddress, "a@b.org", "a@b.org"},
                      RepairCase{HrefTokenType::TextNormal, "ombrix:///message/12abc",
                                 "ombrix:///message/12abc"}));

TEST(EntityUrlTest, ANullTokenStaysNull)
{
    HrefToken token;
    EntityUrl::processOmbrixUrlInHrefToken(&token);
    EXPECT_TRUE(token.isNull());
    // A null pointer is accepted; the test passes here simply by returning.
    EntityUrl::processOmbrixUrlInHrefToken(nullptr);
}

TEST(EntityUrlTest, TheTokenizerFindsAGluedLinkThatTheRepairShortens)
{
    const QString text = QStringLiteral("see ombrix:///message/12abc now");
    const QList<HrefToken> tokens = HrefTokenizer().tokenize(text);
    auto link = std::find_if(tokens.begin(), tokens.end(),
                             [](const HrefToken &t) { return t.type() == HrefTokenType::Url; });
    ASSERT_NE(link, tokens.end());
    // The repair changes its token in place, while the list is const, so it works on a copy.
    HrefToken token = *link;
    EntityUrl::processOmbrixUrlInHrefToken(&token);
    EXPECT_EQ(token.text(), QStringLiteral("ombrix:///message/12"));
    // "see " takes four characters, so the link starts at 4, and shortening its end must not move
    // that.
    EXPECT_EQ(token.startIndex(), 4);
    // Reading works only after the repair: "12abc" would give Unknown, whereas the trimmed token
    // gives message 12.
    EXPECT_EQ(EntityUrl::fromUrl(token.toUrl()), EntityUrl(EntityUrl::Message, 12));
}

} // namespace
