// Hits of the room's search painted over the texts of a bubble.

#include "../fixtures/OfflineMessages.h"

#include "Model.h"
#include "RoomPool.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"
#include "impl/bubble_widget/TextMessageContentTitleWidget.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace message_widget_test;
using text_message_widget_impl::TextMessageBubble;

namespace {

// Runs the room's search against real bubbles and reads back the extra selections that their body
// widgets paint. A test stores messages, adds them to the list, sets the phrase and then polls
// with waitUntil, since the marks need not be there when the search call returns. The marks are
// reduced to pairs of text and current flag, the flag being told from the background colour alone.
// Moving the current hit, resetting the search or switching the colour scheme must each repaint
// marks that are already shown.
class SearchHighlightTest : public OfflineMessages
{
protected:
    TextMessageSearch *search() const
    {
        // Tests call this repeatedly and rely on getting the same search back: one call sets the
        // phrase and a later one reads its results.
        return ann->model()->roomPool()->getOrCreateCRoom(Design)->textMessageSearch();
    }

    void find(const QString &phrase)
    {
        // With these criteria a lower-case phrase also finds capitals, as nova finds Nova in the
        // first case below. Every entity type is searched, so an attached file's name can give a
        // hit as well.
        search()->setSearchOptions(TextMessageSearchCriteria(phrase, false), TextMessageSearchEntityTypes::all());
    }

    // The highlighted texts of a text widget, in document order, each with whether it is
    // painted as the current hit.
    static QList<std::pair<QString, bool>> highlighted(const text_message_view_kit::GenericTextDocumentWidget *widget)
    {
        // Looked up anew on each call, so the colours compared are those of the scheme in force
        // now, also after a switch to dark.
        const MPalette *palette = MPalette::instance(widget);
        QList<std::pair<QString, bool>> texts;
        for (const auto &selection : widget->extraSelections()) {
            const QColor colour = selection.format.background().color();
            // Wait conditions call this too, so a foreign colour seen at any poll fails the test,
            // even if a later repaint would put it right.
            EXPECT_TRUE(colour == palette->highlightSearch(true) || colour == palette->highlightSearch(false));
            texts.append({selection.cursor.selectedText(), colour == palette->highlightSearch(true)});
        }
        return texts;
    }
};

TEST_F(SearchHighlightTest, HitsCoverTheirWordsNextToEmoticonsAndPictures)
{
    using Hits = QList<std::pair<QString, bool>>;
    // Apart from the plain case, a word's offset in the message can differ from its offset in the
    // document: U+1F642 takes two UTF-16 units, an img tag becomes a single character and the
    // markdown marks vanish. A mark one place too far right would select "ova " instead of "nova".
    const struct
    {
        const char *name;
        QString text;
        TextMarkupType markup;
    } cases[] = {
        {"plain", QStringLiteral("Nova at noon, nova at night"), TextMarkupType::TextPlain},
        {"right after an emoticon", QStringLiteral("\U0001F642nova and \U0001F642 nova"), TextMarkupType::TextPlain},
        {"right after a picture",
         QStringLiteral("<p><img src=\"https://localhost:1/a.png\"/>nova <b>bold</b> <img src=\"https://localhost:1/b.png\"/>nova</p>"),
         TextMarkupType::TextHtml},
        {"markdown", QStringLiteral("**nova** and _nova_"), TextMarkupType::TextMarkdown},
    };
    qint64 id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        store({.id = id, .text = c.text, .markup = c.markup, .created = Noon + id * 1000});
        // Bubbles of earlier cases stay in the list and hold the phrase too, so the checks look at
        // the bubble just added.
        TextMessageBubble *bubble = list->add(id)->bubble();
        find(QStringLiteral("nova"));
        ASSERT_TRUE(testkit::waitUntil([&] { return bubble->bodyWidget()->extraSelections().size() == 2; }));
        const Hits hits = highlighted(bubble->bodyWidget());
        ASSERT_EQ(hits.size(), 2);
        EXPECT_EQ(hits.at(0).first.toLower(), QStringLiteral("nova"));
        EXPECT_EQ(hits.at(1).first.toLower(), QStringLiteral("nova"));
        // Ending the search has to take the marks away again; the next case then starts from an
        // unmarked list.
        search()->reset();
        ASSERT_TRUE(testkit::waitUntil([&] { return bubble->bodyWidget()->extraSelections().isEmpty(); }));
    }
}

TEST_F(SearchHighlightTest, TheCurrentHitHasItsOwnColourAndMovingOnRepaintsBothMessages)
{
    store({.id = 1, .text = QStringLiteral("one kiwi, two kiwi, three kiwi")});
    store({.id = 2, .text = QStringLiteral("last kiwi"), .created = Noon + 1000});
    TextMessageBubble *first = list->add(1)->bubble();
    TextMessageBubble *second = list->add(2)->bubble();
    find(QStringLiteral("kiwi"));
    // Both messages must be fully marked first, so that the indexes taken below come from finished
    // results.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return first->bodyWidget()->extraSelections().size() == 3 && second->bodyWidget()->extraSelections().size() == 1;
    }));
    const QList<TextMessageSearchResult *> hits = search()->searchResultsByTextMessageId(1);
    ASSERT_EQ(hits.size(), 3);
    // The index counts over the whole search, not within a message, so indexOf translates the hit.
    // hits.at(1), the second of three, must turn up as the middle pair.
    search()->setCurrentSearchResultIndex(search()->indexOf(hits.at(1)));
    using Hits = QList<std::pair<QString, bool>>;
    const QString kiwi = QStringLiteral("kiwi");
    ASSERT_TRUE(testkit::waitUntil([&] { return highlighted(first->bodyWidget()).at(1).second; }));
    EXPECT_EQ(highlighted(first->bodyWidget()), (Hits{{kiwi, false}, {kiwi, true}, {kiwi, false}}));
    EXPECT_EQ(highlighted(second->bodyWidget()), (Hits{{kiwi, false}}));

    search()->setCurrentSearchResultIndex(search()->indexOf(search()->searchResultsByTextMessageId(2).at(0)));
    // Only the second bubble is waited for. The first is then checked at once, so it has to lose
    // its current colour no later than the second gains it.
    ASSERT_TRUE(testkit::waitUntil([&] { return highlighted(second->bodyWidget()).at(0).second; }));
    EXPECT_EQ(highlighted(first->bodyWidget()), (Hits{{kiwi, false}, {kiwi, false}, {kiwi, false}}));

    // The dark scheme paints the hits again in its colours.
    const QColor lightCurrent = second->bodyWidget()->extraSelections().at(0).format.background().color();
    MPalette *palette = MPalette::instance(second);
    ASSERT_FALSE(palette->isDark());
    const QColor tone = palette->tone();
    // The guard also runs when an ASSERT below leaves the test early, so the palette does not stay
    // dark for its other users.
    const auto restore = qScopeGuard([&] { palette->setLightColors(tone); });
    palette->setDarkColors(tone);
    // Compares raw colours instead of calling highlighted(), which would report a failure while
    // the light colour still stands beside the dark palette.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return second->bodyWidget()->extraSelections().at(0).format.background().color() != lightCurrent;
    }));
    EXPECT_EQ(highlighted(second->bodyWidget()), (Hits{{kiwi, true}}));
}

TEST_F(SearchHighlightTest, AMeetingsTitleAndAFileNameHitStayUnmarked)
{
    // The phrase occurs in both lines, so the title has something that could be marked.
    Spec meeting{.id = 1, .text = QStringLiteral("Plum review\nbring the plum notes"), .type = TextMessageType::Meeting};
    store(meeting);
    store({.id = 2, .text = QStringLiteral("see file"), .created = Noon + 1000});
    attach(11, 2, QStringLiteral("plum.txt"));
    TextMessageBubble *meetingBubble = list->add(1)->bubble();
    TextMessageBubble *fileBubble = list->add(2)->bubble();
    find(QStringLiteral("plum"));
    ASSERT_TRUE(testkit::waitUntil([&] { return !meetingBubble->bodyWidget()->extraSelections().isEmpty(); }));
    // The file name must count as a result before the absence of marks below means anything.
    ASSERT_TRUE(testkit::waitUntil([&] { return !search()->searchResultsByTextMessageId(2).isEmpty(); }));
    // Lets repaints that are already queued run, so that an unwanted mark would show before the
    // checks.
    QApplication::processEvents();
    if (meetingBubble->titleWidget()) {
        EXPECT_TRUE(meetingBubble->titleWidget()->extraSelections().isEmpty());
    }
    for (const auto &[text, current] : highlighted(meetingBubble->bodyWidget()))
        EXPECT_EQ(text.toLower(), QStringLiteral("plum"));
    EXPECT_TRUE(fileBubble->bodyWidget()->extraSelections().isEmpty());
}

} // namespace
