#include "href_tokenizer/HrefTokenizer.h"
#include "href_tokenizer/impl/EmailAddressMatcher.h"
#include "href_tokenizer/impl/HtmlLinkMatcher.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using href_tokenizer_impl::EmailAddressMatcher;
using href_tokenizer_impl::HtmlLinkMatcher;

namespace {

using Span = std::pair<qsizetype, qsizetype>;

// All successive matches, each search starting at the end of the previous match.
template <typename Matcher>
QList<Span> matchAll(Matcher &matcher, qsizetype size)
{
    QList<Span> spans;
    qsizetype start = 0;
    qsizetype end = 0;
    while (end < size && matcher.match(end, &start, &end))
        spans.append({start, end});
    return spans;
}

QList<Span> regExpAll(const QRegularExpression &expression, const QString &text)
{
    QList<Span> spans;
    qsizetype index = 0;
    while (index < text.size()) {
        const QRegularExpressionMatch match = expression.match(text, index);
        if (!match.hasMatch())
            break;
        spans.append({match.capturedStart(0), match.capturedEnd(0)});
        index = match.capturedEnd(0);
    }
    return spans;
}

QString randomText(QRandomGenerator &random, const QStringList &pieces, int maxPieces)
{
    QString text;
    const int count = int(random.bounded(maxPieces));
    for (int i = 0; i < count; ++i)
        text += pieces.at(int(random.bounded(int(pieces.size()))));
    return text;
}

} // namespace

// The linear matchers find exactly what the regular expressions find.
TEST(EmailAddressMatcherTest, SameMatchesAsTheRegularExpression)
{
    const QStringList pieces = {
        QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a."), QStringLiteral("x@y."), QStringLiteral("@b."),
        QStringLiteral("Z"), QStringLiteral("7"), QStringLiteral("_"), QStringLiteral("."),
        QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("%"), QStringLiteral("@"), QStringLiteral("@"),
        QStringLiteral(" "), QStringLiteral(":"), QStringLiteral("mailto:"), QStringLiteral("MailTo:"),
        QStringLiteral("é"), QStringLiteral("ß"), QStringLiteral("²"), QStringLiteral("٣"), QStringLiteral("😀"),
        QStringLiteral("𝐀"), QStringLiteral("com"), QStringLiteral("abcdefghijklmnop"), QStringLiteral("q"),
        QStringLiteral("/"), QStringLiteral("!"), QStringLiteral("\u0301"), QStringLiteral("。"),
    };
    QRandomGenerator random(4242);
    int withMatches = 0;
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(random, pieces, 24);
        const EmailAddressMatcher matcher(text);
        const QList<Span> expected = regExpAll(HrefTokenizer::EmailAddressRegExp, text);
        withMatches += expected.isEmpty() ? 0 : 1;
        ASSERT_EQ(matchAll(matcher, text.size()), expected) << text.toStdString();
    }
    EXPECT_GT(withMatches, 1000); // the alphabet produces matches often enough
}

TEST(HtmlLinkMatcherTest, SameMatchesAsTheRegularExpression)
{
    const QStringList pieces = {
        QStringLiteral("<a "), QStringLiteral("<A\t"), QStringLiteral("<a"), QStringLiteral("<ab "),
        QStringLiteral(">"), QStringLiteral("</a>"), QStringLiteral("</A>"), QStringLiteral("</b>"),
        QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\v"), QStringLiteral("\u00A0"),
        QStringLiteral("\u0085"), QStringLiteral("\u2028"), QStringLiteral("x"), QStringLiteral(" "),
        QStringLiteral("<"), QStringLiteral("/"), QStringLiteral("a"),
    };
    QRandomGenerator random(777);
    int withMatches = 0;
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(random, pieces, 20);
        HtmlLinkMatcher matcher(text);
        const QList<Span> expected = regExpAll(HrefTokenizer::HtmlLinkRegExp, text);
        withMatches += expected.isEmpty() ? 0 : 1;
        ASSERT_EQ(matchAll(matcher, text.size()), expected) << text.toStdString();
    }
    EXPECT_GT(withMatches, 1000);
}
