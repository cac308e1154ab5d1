/*
 * Checks how HrefTokenizer cuts a text into plain text, links, www forms and e-mail addresses, and
 * what address and HTML a token yields. Single inputs go through expectTokens, which compares type
 * and text of the tokens in a readable form. expectCoverage ignores the types and checks that the
 * tokens rebuild the input without a gap, which makes it fit for random and very long texts where
 * no expected result is written down. Further tests cover the token value itself and one tokenizer
 * step used on its own.
 */
#include "href_tokenizer/HrefTokenizer.h"
#include "testkit/LogCapture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// One wanted token, its text in UTF-8. Positions are not part of it; expectCoverage checks those.
struct Expected
{
    HrefTokenType::Value type;
    const char *text;
};

QString describe(const QList<HrefToken> &tokens)
{
    QStringList parts;
    for (const HrefToken &t : tokens)
        parts << t.type().name() + QLatin1Char('[') + t.text() + QLatin1Char(']');
    return parts.join(QLatin1Char(' '));
}

// Both sides are compared as one string, so a failure shows the two complete lists. The format
// built here must stay the same as in describe(). An empty list stands for no tokens at all.
void expectTokens(const QString &text, std::initializer_list<Expected> expected)
{
    const HrefTokenizer tokenizer;
    const QList<HrefToken> tokens = tokenizer.tokenize(text);
    QStringList want;
    for (const Expected &e : expected)
        want << HrefTokenType(e.type).name() + QLatin1Char('[') + QString::fromUtf8(e.text) + QLatin1Char(']');
    EXPECT_EQ(describe(tokens), want.join(QLatin1Char(' '))) << "input: " << text.toStdString();
}

// Tokens cover the text exactly, in order, without gaps or overlaps.
void expectCoverage(const QString &text, const QList<HrefToken> &tokens)
{
    QString joined;
    int position = 0;
    for (const HrefToken &t : tokens) {
        ASSERT_FALSE(t.isNull());
        ASSERT_EQ(t.startIndex(), position);
        // Empty tokens are ruled out; one could otherwise slip in without disturbing the
        // positions.
        ASSERT_GT(t.endIndex(), t.startIndex());
        ASSERT_EQ(text.mid(t.startIndex(), t.text().size()), t.text());
        joined += t.text();
        position = t.endIndex();
    }
    // The loop cannot notice text lost behind the last token; this comparison does.
    ASSERT_EQ(joined, text);
}

using T = HrefTokenType;

} // namespace

TEST(HrefTokenizerTest, EdgeCases)
{
    // Brackets and the full stop belong to the link here; the blank ends it.
    expectTokens(QStringLiteral("Look at http://host/a_(b). now"),
                 {{T::TextNormal, "Look at "}, {T::Url, "http://host/a_(b)."}, {T::TextNormal, " now"}});
    // Ends before a blank, a double quote or "<".
    expectTokens(QStringLiteral("http://a.com/x y"), {{T::Url, "http://a.com/x"}, {T::TextNormal, " y"}});
    expectTokens(QStringLiteral("\"http://a.com/x\""),
                 {{T::TextNormal, "\""}, {T::Url, "http://a.com/x"}, {T::TextNormal, "\""}});
    expectTokens(QStringLiteral("<http://a.com/x>"),
                 {{T::TextNormal, "<"}, {T::Url, "http://a.com/x"}, {T::TextNormal, ">"}});
    // A comma where the host is read ends it; in a path it stays.
    expectTokens(QStringLiteral("http://host, x"), {{T::Url, "http://host"}, {T::TextNormal, ", x"}});
    expectTokens(QStringLiteral("http://host/x, y"), {{T::Url, "http://host/x,"}, {T::TextNormal, " y"}});
    // www forms, case-insensitive, and ww plus a digit.
    expectTokens(QStringLiteral("see WWW.Sample/x"), {{T::TextNormal, "see "}, {T::WwwUrl, "WWW.Sample/x"}});
    expectTokens(QStringLiteral("ww3.sample"), {{T::WwwUrl, "ww3.sample"}});
    // A letter in the third place is neither the third w nor a digit, so all of it stays plain
    // text.
    expectTokens(QStringLiteral("wwx.sample"), {{T::TextNormal, "wwx.sample"}});
    // An e-mail address inside a link is no token of its own.
    expectTokens(QStringLiteral("http://user@mail.example.com/x"), {{T::Url, "http://user@mail.example.com/x"}});
    // The prefix is part of the token, while the exclamation mark is not.
    expectTokens(QStringLiteral("write to mailto:John.Doe@Example.com!"),
                 {{T::TextNormal, "write to "}, {T::EmailAddress, "mailto:John.Doe@Example.com"}, {T::TextNormal, "!"}});
    expectTokens(QStringLiteral("a@b.cd"), {{T::EmailAddress, "a@b.cd"}});
    // Addresses inside an anchor are not tokens; an e-mail address inside is.
    expectTokens(QStringLiteral("<a href=\"http://x.com/\">http://x.com/ or me@x.com</a> http://y.com"),
                 {{T::TextNormal, "<a href=\"http://x.com/\">http://x.com/ or "},
                  {T::EmailAddress, "me@x.com"},
                  {T::TextNormal, "</a> "},
                  {T::Url, "http://y.com"}});
    // Entity links have an empty host.
    expectTokens(QStringLiteral("ombrix:///room/12"), {{T::Url, "ombrix:///room/12"}});
    // IPv6 and IPvFuture hosts.
    expectTokens(QStringLiteral("http://[::1]:8080/x"), {{T::Url, "http://[::1]:8080/x"}});
    // Eight groups make a complete IPv6 address without "::".
    expectTokens(QStringLiteral("http://[2001:db8:0:0:1:0:0:1]/"), {{T::Url, "http://[2001:db8:0:0:1:0:0:1]/"}});
    // Two groups without "::" are no valid address, and with no host there is no link at all, not
    // even a shorter one.
    expectTokens(QStringLiteral("http://[1:2]/"), {{T::TextNormal, "http://[1:2]/"}});
    // A bad port cuts the address before its colon.
    expectTokens(QStringLiteral("http://host:8a/"), {{T::Url, "http://host"}, {T::TextNormal, ":8a/"}});
    // The port consists of digits but exceeds 65535, the largest one possible, so it is cut off
    // like the malformed one. The next case sits exactly on the limit.
    expectTokens(QStringLiteral("http://host:99999/"), {{T::Url, "http://host"}, {T::TextNormal, ":99999/"}});
    expectTokens(QStringLiteral("http://host:65535/p"), {{T::Url, "http://host:65535/p"}});
    // A scheme alone is no link, and the search goes on right after it.
    expectTokens(QStringLiteral("http://"), {{T::TextNormal, "http://"}});
    // The bracket opens a host that is never closed, so the first scheme fails. Skipping further
    // than that scheme would miss the link behind it.
    expectTokens(QStringLiteral("http://[http://x.com"), {{T::TextNormal, "http://["}, {T::Url, "http://x.com"}});
    // Another scheme in the path is path.
    expectTokens(QStringLiteral("http://http://x.com"), {{T::Url, "http://http://x.com"}});
    // Query and fragment.
    expectTokens(QStringLiteral("https://h.io/p?q=1&r=/x?#frag?x y"),
                 {{T::Url, "https://h.io/p?q=1&r=/x?#frag?x"}, {T::TextNormal, " y"}});
    // Behind "#" a question mark belongs to the fragment and starts no query.
    expectTokens(QStringLiteral("https://h.io/p#f?g"), {{T::Url, "https://h.io/p#f?g"}});
    expectTokens(QStringLiteral("ftp://h.io/%2Fx"), {{T::Url, "ftp://h.io/%2Fx"}});
    // Non-ASCII hosts and paths.
    expectTokens(QStringLiteral("http://пример.рф/путь."), {{T::Url, "http://пример.рф/путь."}});
    // An empty text gives no token rather than an empty one.
    expectTokens(QString(), {});
    expectTokens(QStringLiteral("no links here."), {{T::TextNormal, "no links here."}});
}

TEST(HrefTokenizerTest, TokenUrlsAndHtml)
{
    const HrefTokenizer tokenizer;
    const QList<HrefToken> tokens = tokenizer.tokenize(
        QStringLiteral("a<b http://h.com/a%2Fb?x=1&y=2 www.w.org me@x.io MAILTO:you@x.io"));
    // The four links sit at the odd indexes 1, 3, 5 and 7, with plain text before and between
    // them. The assertion is fatal because the lines below index into the list.
    ASSERT_EQ(tokens.size(), 8) << describe(tokens).toStdString();

    EXPECT_EQ(tokens[0].toUrl(), QUrl());
    EXPECT_EQ(tokens[0].toHtml(), QStringLiteral("a&lt;b "));
    // A colour affects links only; plain text is merely escaped.
    EXPECT_EQ(tokens[0].toHtml(QStringLiteral("red")), QStringLiteral("a&lt;b "));

    EXPECT_EQ(tokens[1].type(), T::Url);
    EXPECT_EQ(tokens[1].toUrl().toString(), QStringLiteral("http://h.com/a%2Fb?x=1&y=2"));
    // The percent escape survives: address and text are filled in one substitution.
    EXPECT_EQ(tokens[1].toHtml(),
              QStringLiteral("<a href=\"http://h.com/a%2Fb?x=1&amp;y=2\">http://h.com/a%2Fb?x=1&amp;y=2</a>"));
    EXPECT_EQ(tokens[1].toHtml(QStringLiteral("#123456")),
              QStringLiteral("<a style=\"color:#123456\" href=\"http://h.com/a%2Fb?x=1&amp;y=2\">"
                             "http://h.com/a%2Fb?x=1&amp;y=2</a>"));

    EXPECT_EQ(tokens[3].type(), T::WwwUrl);
    EXPECT_EQ(tokens[3].toUrl(), QUrl(QStringLiteral("http://www.w.org")));
    EXPECT_EQ(tokens[3].toHtml(), QStringLiteral("<a href=\"http://www.w.org\">www.w.org</a>"));

    EXPECT_EQ(tokens[5].type(), T::EmailAddress);
    // Here the scheme is added for the address; in token 7 it is already present in capitals and
    // must not be doubled.
    EXPECT_EQ(tokens[5].toUrl(), QUrl(QStringLiteral("mailto:me@x.io")));
    EXPECT_EQ(tokens[7].type(), T::EmailAddress);
    EXPECT_EQ(tokens[7].text(), QStringLiteral("MAILTO:you@x.io"));
    EXPECT_EQ(tokens[7].toUrl(), QUrl(QStringLiteral("MAILTO:you@x.io")));

    // Two escapes that read like the second placeholder.
    const QList<HrefToken> percent = tokenizer.tokenize(QStringLiteral("http://h.com/%2F%2f"));
    ASSERT_EQ(percent.size(), 1);
    // If address and text were inserted one after the other, the "%2" inside the address would be
    // taken for the second placeholder. The address is normalised to capital hex digits, whereas
    // the shown text keeps "%2f" as typed.
    EXPECT_EQ(percent[0].toHtml(), QStringLiteral("<a href=\"http://h.com/%2F%2F\">http://h.com/%2F%2f</a>"));
}

TEST(HrefTokenTest, ValueAndDebugText)
{
    // A default token is null and reports an empty range at 0.
    const HrefToken null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.type(), T::TextNormal);
    EXPECT_EQ(null.startIndex(), 0);
    EXPECT_EQ(null.endIndex(), 0);
    EXPECT_EQ(null.toString(), QStringLiteral("QString HrefToken[Null]"));

    const HrefToken token(T::Url, QStringLiteral("http://x"), 5);
    EXPECT_FALSE(token.isNull());
    // The end is start plus length: 5 + 8 = 13.
    EXPECT_EQ(token.endIndex(), 13);
    EXPECT_EQ(token.toString(), QStringLiteral("QString HrefToken[m_type=Url, m_text=http://x, m_startIndex=5]"));
    EXPECT_EQ(token, HrefToken(T::Url, QStringLiteral("http://x"), 5));
    // Same text and position, but the type differs, and that makes the tokens unequal.
    EXPECT_NE(token, HrefToken(T::WwwUrl, QStringLiteral("http://x"), 5));

    testkit::LogCapture log;
    // The cast forces a value outside the enumeration. Its name falls back to the number, with a
    // log entry instead of a crash.
    const HrefTokenType bad(static_cast<HrefTokenType::Value>(9));
    EXPECT_EQ(bad.name(), QStringLiteral("9"));
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected m_value: 9")));
    log.clear();
    const HrefToken badToken(bad, QStringLiteral("x"), 0);
    // A token of unknown type yields an empty address and logs the case.
    EXPECT_EQ(badToken.toUrl(), QUrl());
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled case: \"9\"")));
}

TEST(HrefTokenizerTest, StepsCanBeUsedAlone)
{
    // Both lists are ordered by start index, and the ranges do not overlap within a list.
    QList<HrefToken> prune = {HrefToken(T::EmailAddress, QStringLiteral("aa"), 0),
                              HrefToken(T::EmailAddress, QStringLiteral("bb"), 5),
                              HrefToken(T::EmailAddress, QStringLiteral("cc"), 10),
                              HrefToken(T::EmailAddress, QStringLiteral("dd"), 20)};
    // With exclusive ends, bb is 5 to 7 and meets 4 to 8. cc is 10 to 12 and only touches 12 to
    // 14, so it stays. dd, 20 to 22, lies wholly inside 18 to 24.
    const QList<HrefToken> against = {HrefToken(T::Url, QStringLiteral("xxxx"), 4),   // overlaps bb
                                      HrefToken(T::Url, QStringLiteral("yy"), 12),    // touches cc, no overlap
                                      HrefToken(T::Url, QStringLiteral("zzzzzz"), 18)}; // covers dd
    // Removes from the second list in place and leaves the first as it is; aa and cc remain.
    HrefTokenizer::removeIntersectingTokens(against, &prune);
    ASSERT_EQ(prune.size(), 2);
    EXPECT_EQ(prune[0].startIndex(), 0);
    EXPECT_EQ(prune[1].startIndex(), 10);
}

// Random texts made of the characters that matter to the grammar, plus random code
// points (lone surrogates included): the tokens always give the text back.
TEST(HrefTokenizerTest, TokensCoverAnyText)
{
    const QString pieces[] = {
        QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("ombrix://"), QStringLiteral("www."),
        QStringLiteral("ww1."), QStringLiteral("mailto:"), QStringLiteral("@"), QStringLiteral("."),
        QStringLiteral(".."), QStringLiteral("/"), QStringLiteral(":"), QStringLiteral("["), QStringLiteral("]"),
        QStringLiteral("?"), QStringLiteral("#"), QStringLiteral("%2F"), QStringLiteral("%"), QStringLiteral(" "),
        QStringLiteral("\n"), QStringLiteral("<a href=x>"), QStringLiteral("</a>"), QStringLiteral("a"),
        QStringLiteral("Z9"), QStringLiteral("com"), QStringLiteral("é"), QStringLiteral("8080"),
        QStringLiteral("_"), QStringLiteral("-"), QStringLiteral("("), QStringLiteral(")"),
        QStringLiteral("\""), QStringLiteral("。"), QStringLiteral("😀"), QStringLiteral("::1"),
    };
    // The fixed seed repeats the same texts in each run, so a failure can be reproduced.
    QRandomGenerator random(20261217);
    const HrefTokenizer tokenizer;
    for (int round = 0; round < 4000; ++round) {
        QString text;
        // Lengths run from 0 to 39 pieces, so the empty text can occur as well.
        const int length = int(random.bounded(40));
        for (int i = 0; i < length; ++i) {
            // The four extra values widen the choice beyond the pieces: one of them adds a
            // surrogate, the other three a random character. The upper bound of bounded() is
            // exclusive, so those characters stay below the surrogate range.
            const quint32 pick = random.bounded(int(std::size(pieces)) + 4);
            if (pick < std::size(pieces))
                text += pieces[pick];
            else if (pick == std::size(pieces))
                text += QChar(char16_t(0xD800 + random.bounded(0x800))); // lone surrogate
            else
                text += QChar(char16_t(random.bounded(0x20, 0xD7FF)));
        }
        const QList<HrefToken> tokens = tokenizer.tokenize(text);
        // Attaches the text to any failure reported in expectCoverage, which itself prints only
        // positions and parts.
        SCOPED_TRACE(text.toStdString());
        expectCoverage(text, tokens);
        // A fatal failure leaves only the helper, so it is asked for here; otherwise the remaining
        // rounds would go on and flood the output.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(HrefTokenizerTest, LongTextsStayCovered)
{
    const HrefTokenizer tokenizer;
    const QString texts[] = {
        QString(100000, u'.'),
        QStringLiteral("http://").repeated(20000),
        QStringLiteral("a.").repeated(50000) + QStringLiteral("@x"),
        QStringLiteral("<a ").repeated(20000),
        QStringLiteral("www.").repeated(20000) + QString(70, u'a'),
        QStringLiteral("http://[").repeated(20000),
    };
    // A failure ends the check of one text, and the loop goes on to the next.
    for (const QString &text : texts)
        expectCoverage(text, tokenizer.tokenize(text));
}
