// The quick test on HTML and Markdown sources that spares the search their rendering:
// it must let through every source whose rendered text holds the phrase (checked against
// the rendered documents themselves), and it must turn away sources that plainly cannot.
#include "search/RenderedPhraseFilter.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace model_test {
namespace {

using Markup = RenderedPhraseFilter::Markup;

// Whether the rendered source holds the phrase, as the search finds it.
bool renderedHolds(const QString &source, Markup markup, const QString &phrase, Qt::CaseSensitivity sensitivity)
{
    // Each call gets a fresh document, so no text or format carries over from an earlier source.
    QTextDocument document;
    if (markup == Markup::Html)
        document.setHtml(source);
    else
        document.setMarkdown(source, QTextDocument::MarkdownDialectGitHub);
    const QTextDocument::FindFlags flags =
        sensitivity == Qt::CaseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    // The search starts at the top of the document, and a null cursor means no match.
    // QTextDocument searches block by block, so a phrase is not found across a paragraph boundary.
    return !document.find(phrase, QTextCursor(&document), flags).isNull();
}

struct Case
{
    Markup markup;
    QString source;
    QString phrase;
    // Comes last and has a default, so that rows for the usual case-insensitive search can leave
    // it out.
    Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
};

TEST(RenderedPhraseFilterTest, LetsThroughEverySourceWhoseRenderedTextHoldsThePhrase)
{
    // Each row has a phrase that the raw source hides or changes. "Kes<b>trel</b>" holds no
    // "kestrel" until the tag is dropped, "&#75;" becomes "K", and a line break with four spaces
    // shrinks to one space. Inside pre or a code span both spaces must survive, so white space
    // cannot simply be collapsed everywhere.
    const Case cases[] = {
        {Markup::Html, QStringLiteral("Kes<b>trel</b>"), QStringLiteral("kestrel")},
        {Markup::Html, QStringLiteral("<p>a kes<span style=\"color:red\">t</span>rel</p>"), QStringLiteral("a kestrel")},
        {Markup::Html, QStringLiteral("x<!-- a comment -->y"), QStringLiteral("xy")},
        {Markup::Html, QStringLiteral("a < b > c"), QStringLiteral("a c")},
        {Markup::Html, QStringLiteral("<a title=\"x>y\">Kes</a>trel"), QStringLiteral("kestrel")},
        {Markup::Html, QStringLiteral("<p>two\n    words</p>"), QStringLiteral("two words")},
        {Markup::Html, QStringLiteral("tab\there"), QStringLiteral("tab here")},
        {Markup::Html, QStringLiteral("<pre>wide  gap</pre>"), QStringLiteral("wide  gap")},
        {Markup::Html, QStringLiteral("no\u00a0break"), QStringLiteral("no break")},
        {Markup::Html, QStringLiteral("fish &amp; chips"), QStringLiteral("fish & chips")},
        {Markup::Html, QStringLiteral("&#75;estrel"), QStringLiteral("kestrel")},
        {Markup::Html, QStringLiteral("<style>p {}</style>Kes<style>x</style>trel"), QStringLiteral("kestrel")},
        {Markup::Html, QStringLiteral("STRASSE und Straße"), QStringLiteral("straße")},
        {Markup::Html, QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("σίσυφος")},
        {Markup::Html, QStringLiteral("smile \U0001F642 <b>now</b>"), QStringLiteral("\U0001F642 now")},
        {Markup::Html, QStringLiteral("Kestrel"), QStringLiteral("Kestrel"), Qt::CaseSensitive},
        {Markup::Markdown, QStringLiteral("Kes**trel**"), QStringLiteral("kestrel")},
        {Markup::Markdown, QStringLiteral("[Kes](https://example.invalid/a)trel"), QStringLiteral("kestrel")},
        {Markup::Markdown, QStringLiteral("Kes~~tr~~el"), QStringLiteral("kestrel")},
        {Markup::Markdown, QStringLiteral("Kes`trel`"), QStringLiteral("kestrel")},
        {Markup::Markdown, QStringLiteral("a\\*b"), QStringLiteral("a*b")},
        {Markup::Markdown, QStringLiteral("soft\nbreak"), QStringLiteral("soft break")},
        {Markup::Markdown, QStringLiteral("`code  span`"), QStringLiteral("code  span")},
        {Markup::Markdown, QStringLiteral("<http://example.invalid/kestrel>"), QStringLiteral("invalid/kestrel")},
        {Markup::Markdown, QStringLiteral("- [x] Kestrel seen"), QStringLiteral("kestrel seen")},
        {Markup::Markdown, QStringLiteral("x<span>y</span>z"), QStringLiteral("xyz")},
        {Markup::Markdown, QStringLiteral("fish &amp; chips"), QStringLiteral("fish & chips")},
        {Markup::Markdown, QStringLiteral("# Kestrel #"), QStringLiteral("kestrel")},
        {Markup::Markdown, QStringLiteral("a_b_c"), QStringLiteral("a_b_c")},
    };
    for (const Case &c : cases) {
        // Proves the row itself first: if the rendered text lacked the phrase, letting the source
        // through would show nothing. Being fatal, it ends the test at the first such row.
        ASSERT_TRUE(renderedHolds(c.source, c.markup, c.phrase, c.sensitivity)) << c.source.toStdString();
        EXPECT_TRUE(RenderedPhraseFilter(c.phrase, c.sensitivity).mayContain(c.source, c.markup))
            << c.phrase.toStdString() << " in " << c.source.toStdString();
    }
}

TEST(RenderedPhraseFilterTest, TurnsAwaySourcesThatCannotHoldThePhrase)
{
    // These rows keep the filter useful, since one that always answered true would pass the other
    // tests. They include near misses: "Kestral" differs in one letter, "kes-trel" keeps its
    // hyphen when rendered, and "Kestrel" fails only because case counts.
    const Case cases[] = {
        {Markup::Html, QStringLiteral("<p>Message <b>10</b> about the <i>sparrow</i> and <a href=\"https://example.invalid/"
                                      "10\">a link</a>.</p><ul><li>one</li><li>two</li></ul>"),
         QStringLiteral("kestrel")},
        {Markup::Html, QStringLiteral("Kestrel"), QStringLiteral("kestrel"), Qt::CaseSensitive},
        {Markup::Html, QStringLiteral("Kestral"), QStringLiteral("kestrel")},
        {Markup::Markdown, QStringLiteral("# Note 12\n\nThe **sparrow** was *seen* at `noon`.\n\n- first\n- second\n"),
         QStringLiteral("kestrel")},
        {Markup::Html, QStringLiteral("kes-trel"), QStringLiteral("kestrel")},
    };
    for (const Case &c : cases) {
        // A row belongs here only if the rendered document really lacks the phrase; otherwise the
        // expectation below would demand a wrong rejection.
        ASSERT_FALSE(renderedHolds(c.source, c.markup, c.phrase, c.sensitivity)) << c.source.toStdString();
        EXPECT_FALSE(RenderedPhraseFilter(c.phrase, c.sensitivity).mayContain(c.source, c.markup))
            << c.phrase.toStdString() << " in " << c.source.toStdString();
    }
}

// Sources built at random from markup, letters and white space of a tiny alphabet, so
// that phrases of the same letters are often found across tags and marks.
TEST(RenderedPhraseFilterTest, NeverTurnsAwayARandomSourceThatHoldsThePhrase)
{
    // Pieces are joined without regard to nesting, so unclosed tags, stray closing tags and lone
    // angle brackets occur. The title "a>b" and the comment "ab" put phrase letters, and a closing
    // bracket, where they are not rendered.
    const QStringList htmlPieces{"a", "b", "A", " ", "\n", "\t", "<b>", "</b>", "<i>", "</i>", "<br>", "<p>", "</p>",
                                 "<span title=\"a>b\">", "</span>", "<!--ab-->", "<pre>", "</pre>", "\u00a0", "<", ">",
                                 "<img src=\"x\">", "<ul><li>", "</li></ul>"};
    const QStringList markdownPieces{"a", "b", "A", " ", "\n", "\n\n", "\t", "*", "**", "_", "~~", "`", "[", "](u)", "\\",
                                     "# ", "- ", "> ", "<b>", "</b>", "|", "!", "<", ">", "\u00a0", "1. "};
    const QStringList phrasePieces{"a", "b", "A", " ", "ab", "ba", "a b"};
    // The fixed seed repeats the same sources and phrases on each run, so a failure can be
    // reproduced. Adding a piece or another draw shifts all the draws after it.
    QRandomGenerator random(8642);
    int held = 0;
    for (int i = 0; i < 8000; ++i) {
        // Markup alternates by i % 2 and case sensitivity follows i % 3, so six steps cover all
        // four pairs: 0 is case-sensitive HTML and 3 is case-sensitive Markdown.
        const Markup markup = i % 2 ? Markup::Markdown : Markup::Html;
        const QStringList &pieces = markup == Markup::Html ? htmlPieces : markdownPieces;
        QString source;
        // The upper bound is exclusive, so a source has 1 to 13 pieces, and a phrase below has 1
        // to 3. The draw sits in the loop's initializer and is made once per string.
        for (int n = random.bounded(1, 14); n > 0; --n)
            source += pieces.at(random.bounded(int(pieces.size())));
        QString phrase;
        for (int n = random.bounded(1, 4); n > 0; --n)
            phrase += phrasePieces.at(random.bounded(int(phrasePieces.size())));
        const Qt::CaseSensitivity sensitivity = i % 3 ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // Only one direction is checked. The filter may let through a source without the phrase,
        // which costs a needless rendering, but a wrong rejection would lose a hit.
        if (!renderedHolds(source, markup, phrase, sensitivity))
            continue;
        // Counts the cases that reach the filter, as skipped ones prove nothing.
        ++held;
        EXPECT_TRUE(RenderedPhraseFilter(phrase, sensitivity).mayContain(source, markup))
            << "\"" << phrase.toStdString() << "\" in \"" << source.toStdString() << "\"";
    }
    // The draw must have found the phrase often enough to say anything.
    EXPECT_GT(held, 300);
}

} // namespace
} // namespace model_test
