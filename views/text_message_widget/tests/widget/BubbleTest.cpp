// The bubble: its selectable text across title and body, the parts it keeps for a message
// and how they follow changes, and how it is painted.

#include "../fixtures/OfflineMessages.h"

#include "DateTimeDuration.h"
#include "EntityAccents.h"
#include "IssueToolBar.h"
#include "MeetingToolBar.h"
#include "Resources.h"
#include "TextDocumentBuilder.h"
#include "TextMessagePriority.h"
#include "TextMessageUserReactions.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "impl/bubble_widget/ClickableTextMessageQuoteWidget.h"
#include "impl/bubble_widget/OpenDiscussionWidget.h"
#include "impl/bubble_widget/ReactionsWidget.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageBubbleDrawer.h"
#include "impl/bubble_widget/TextMessageBubbleLayout.h"
#include "impl/bubble_widget/TextMessageBubbleStyle.h"
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"
#include "impl/bubble_widget/TextMessageContentTitleWidget.h"
#include "impl/bubble_widget/TextMessageReadIndicator.h"
#include "impl/bubble_widget/TextMessageTimeLabel.h"
#include "impl/bubble_widget/AttachmentsWidget.h"

#include "testkit/LogCapture.h"

#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtWidgets/qdrawutil.h>
#include <QSignalSpy>
#include <QTextDocument>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace message_widget_test;
using text_message_widget_impl::TextMessageBubble;
using text_message_widget_impl::TextMessageContentBodyWidget;
using BodyType = TextMessageContentBodyWidget::TextDocumentWidgetType;

namespace {

// Compares red, green and blue one by one and ignores alpha. The default tolerance absorbs
// rounding in rendering; callers pass a larger one where blending or smoothed edges shift the
// colour further.
bool isNear(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Takes widget coordinates and scales them, since a grabbed image is measured in device pixels: at
// ratio 2 the point (10.5, 4) reads pixel (21, 8). The point must lie inside the image, otherwise
// Qt returns an invalid colour.
QColor pixel(const QImage &image, const QPointF &logical)
{
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(int(logical.x() * ratio), int(logical.y() * ratio));
}


// Pixels down a column that differ between two pictures of one widget.
int changedPixelsInColumn(const QImage &before, const QImage &after, double x)
{
    // Height and column come from the first picture, so both must have the same size and ratio.
    // Counting along a whole column finds a ring without knowing its colour or where exactly it is
    // drawn.
    int count = 0;
    const int column = int(x * before.devicePixelRatio());
    for (int y = 0; y < before.height(); ++y)
        count += isNear(before.pixelColor(column, y), after.pixelColor(column, y), 10) ? 0 : 1;
    return count;
}

// Works on an engine filled directly through store(), update() and attach(). Tests look at the
// bubble right after such a call, without waiting, so they rely on changes reaching it
// synchronously.
class BubbleTest : public OfflineMessages
{
protected:
    // A top of -1 shows the message in the main list; another id shows it in the discussion of
    // that message.
    TextMessageBubble *bubbleOf(qint64 id, qint64 top = -1) { return list->add(id, top)->bubble(); }

    static QPoint pointOf(TextMessageBubble *bubble, int position)
    {
        // Inside the character's line, a little right of its leading edge.
        const QFontMetrics metrics(bubble->bodyWidget()->font());
        // Without this shift the point would lie on the border between two characters, or between
        // two lines, and a hit test could return either neighbour.
        return bubble->coordForTextPos(position) + QPoint(2, metrics.height() / 2);
    }

    // The time span has to be set because the title's text is built from it; tests that change the
    // meeting's time see another title.
    Spec meeting(qint64 id, const QString &body)
    {
        Spec spec{.id = id, .text = body, .type = TextMessageType::Meeting};
        spec.properties.setDateTimeDuration(DateTimeDuration(Noon, 3600 * 1000));
        return spec;
    }
};

TEST_F(BubbleTest, SelectionCountsTheSeparatorBetweenTitleAndBodyOnce)
{
    const TextMessage message = store(meeting(1, QStringLiteral("alpha beta")));
    TextMessageBubble *bubble = bubbleOf(1);
    // The cast holds because the list gives its bubbles a ListNeeds as host; it is needed for
    // select() and the recorded selection.
    ListNeeds *needs = static_cast<ListNeeds *>(bubble->needs());
    // Positions run through both parts: 0 to t - 1 are the title, t is the separator and t + 1 is
    // the first character of the body.
    const int t = text_message_view_kit::TextDocumentBuilder::meetingTitle(message).size();
    ASSERT_FALSE(bubble->titleWidget()->isHidden());
    ASSERT_EQ(bubble->titleWidget()->characterCount(), t);

    // A length of -1 means up to the end. It comes back as the real length, t for the title, 1 for
    // the separator and 10 for "alpha beta", together with isAll.
    needs->select(0, -1);
    int start = -1;
    int length = -1;
    bool isAll = false;
    bubble->getSelection(&start, &length, &isAll);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, t + 1 + 10);
    EXPECT_TRUE(isAll);

    // Two title characters, the separator and two body characters.
    needs->select(t - 2, 5);
    bubble->getSelection(&start, &length, &isAll);
    // The title ends with the formatted time span, so its last two characters are also those of
    // the span.
    EXPECT_EQ(bubble->titleWidget()->selection(), message.properties().dateTimeDuration().toFormattedString().right(2));
    EXPECT_EQ(bubble->bodyWidget()->selection(), QStringLiteral("al"));
    EXPECT_EQ(start, t - 2);
    EXPECT_EQ(length, 5);
    EXPECT_FALSE(isAll);

    // Only in the body, with a length that runs to the end.
    needs->select(t + 1 + 6, -1);
    EXPECT_FALSE(bubble->titleWidget()->hasSelection());
    EXPECT_EQ(bubble->bodyWidget()->selection(), QStringLiteral("beta"));

    // A length of 0 clears the selection in both parts, even though the start lies in the title.
    needs->select(0, 0);
    EXPECT_FALSE(bubble->titleWidget()->hasSelection());
    EXPECT_FALSE(bubble->bodyWidget()->hasSelection());
}

TEST_F(BubbleTest, WithoutATitleBodyPositionsStartAtZero)
{
    store({.id = 1, .text = QStringLiteral("alpha beta gamma")});
    TextMessageBubble *bubble = bubbleOf(1);
    ListNeeds *needs = static_cast<ListNeeds *>(bubble->needs());
    EXPECT_FALSE(isShown(bubble->titleWidget()));
    // With the title hidden neither its characters nor a separator are counted, so position 6 of
    // the bubble is position 6 of the body.
    needs->select(6, 4);
    EXPECT_EQ(bubble->bodyWidget()->selection(), QStringLiteral("beta"));
    int start = 0;
    int length = 0;
    // The isAll argument is optional here; a null pointer is passed and must be left alone.
    bubble->getSelection(&start, &length, nullptr);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(length, 4);
    // Points above the first line and below the last one are drawn to the ends of the text: 0, and
    // 16 for the 5 + 1 + 4 + 1 + 5 characters.
    EXPECT_EQ(bubble->textPositionAt(QPoint(1, -5), Qt::FuzzyHit), 0);
    EXPECT_EQ(bubble->textPositionAt(QPoint(1, bubble->height() + 5), Qt::FuzzyHit), 16);
    EXPECT_EQ(bubble->textPositionAt(pointOf(bubble, 6), Qt::FuzzyHit), 6);
    // The rectangle spans the full width of the bubble, whatever the range, and starts at the line
    // that holds position 6. QRect::right() is the last column inside, hence width - 1.
    const QRect rect = bubble->textRect(6, 4);
    EXPECT_EQ(rect.left(), 0);
    EXPECT_EQ(rect.right(), bubble->width() - 1);
    EXPECT_EQ(rect.top(), bubble->bodyWidget()->y() + bubble->bodyWidget()->coordForPos(6).y());
}

TEST_F(BubbleTest, DoubleClickSelectsAWordAndTellsTheHostWhetherItIsAll)
{
    store({.id = 1, .text = QStringLiteral("alpha beta gamma")});
    store({.id = 2, .text = QStringLiteral("single")});
    TextMessageBubble *words = bubbleOf(1);
    TextMessageBubble *single = bubbleOf(2);
    auto *wordsNeeds = static_cast<ListNeeds *>(words->needs());
    auto *singleNeeds = static_cast<ListNeeds *>(single->needs());
    QSignalSpy echoed(wordsNeeds, &TextMessageWidgetNeeds::selectionChanged);

    // Position 7 is the e of "beta", which covers 6 to 9, so the whole word is reported as start 6
    // and length 4.
    words->onDoubleClick(pointOf(words, 7));
    EXPECT_EQ(wordsNeeds->m_start, 6);
    EXPECT_EQ(wordsNeeds->m_length, 4);
    EXPECT_EQ(echoed.size(), 0) << "the host's signals are blocked while the bubble tells it";

    // Here the word is the complete text. It is reported as 0 and -1, the form that means
    // everything, and not as 0 and 6.
    single->onDoubleClick(pointOf(single, 2));
    EXPECT_EQ(singleNeeds->m_start, 0);
    EXPECT_EQ(singleNeeds->m_length, -1);
}

TEST_F(BubbleTest, BodyIsReplacedOnlyWhenItsKindNoLongerFitsTheMarkup)
{
    store({.id = 1, .text = QStringLiteral("plain text")});
    TextMessageBubble *bubble = bubbleOf(1);
    TextMessageContentBodyWidget *documentBody = bubble->bodyWidget();
    EXPECT_EQ(documentBody->type(), BodyType::Document);

    update(1, [](TextMessage &m) { m.setTextMarkupType(TextMarkupType::TextMarkdown); m.setText("**bold**"); });
    // Plain text and Markdown are both shown by a document body, so the widget stays and only its
    // content changes. The comparison of pointers proves that it is the same object.
    EXPECT_EQ(bubble->bodyWidget(), documentBody);
    EXPECT_EQ(bubble->bodyWidget()->plainText(), QStringLiteral("bold"));

    // Code and LaTeX each need another kind of body, so the widget is exchanged. The pointer kept
    // in documentBody is of no use from here on.
    update(1, [](TextMessage &m) { m.setTextMarkupType(TextMarkupType::TextCode); m.setText("int x = 1;"); });
    EXPECT_EQ(bubble->bodyWidget()->type(), BodyType::CodeFormat);
    EXPECT_EQ(bubble->bodyWidget()->plainText(), QStringLiteral("int x = 1;"));

    update(1, [](TextMessage &m) { m.setTextMarkupType(TextMarkupType::TextLatex); m.setText("x^2"); });
    EXPECT_EQ(bubble->bodyWidget()->type(), BodyType::Latex);

    // Going back from LaTeX needs a document body again, so the exchange works in this direction
    // too.
    update(1, [](TextMessage &m) { m.setTextMarkupType(TextMarkupType::TextPlain); m.setText("back"); });
    EXPECT_EQ(bubble->bodyWidget()->type(), BodyType::Document);
    EXPECT_EQ(bubble->bodyWidget()->plainText(), QStringLiteral("back"));
}

TEST_F(BubbleTest, AnUpdateThatChangesNothingShownKeepsTheLayout)
{
    store({.id = 1});
    TextMessageBubble *bubble = bubbleOf(1);
    // Building the parts again creates another layout object, so the pointer tells whether that
    // happened.
    QLayout *layout = bubble->layout();
    update(1, [](TextMessage &) {});
    EXPECT_EQ(bubble->layout(), layout);
    update(1, [](TextMessage &m) { m.setText(QStringLiteral("changed")); });
    EXPECT_NE(bubble->layout(), layout);
}

TEST_F(BubbleTest, TextsAreBuiltAgainOnlyWhenWhatTheyShowChanges)
{
    store(meeting(1, QStringLiteral("agenda")));
    TextMessageBubble *bubble = bubbleOf(1);
    // QPointer turns null when the document is deleted. Comparing raw addresses would not be
    // enough, since a new document may be allocated where the old one was.
    QPointer<QTextDocument> body = bubble->bodyWidget()->document();
    QPointer<QTextDocument> title = bubble->titleWidget()->document();
    const QString meetingTitle = title->toPlainText();

    // Reactions, read marks and priority leave both documents as they are.
    update(1, [](TextMessage &m) { m.propertiesRef().textMessageUserReactionsRef().toggleUserReaction(Bob, "👍"); });
    update(1, [](TextMessage &m) { m.propertiesRef().textMessageReadTimestampsRef().insert(Carol, Noon + 5000); });
    update(1, [](TextMessage &m) { m.propertiesRef().setPriority(TextMessagePriority::High); });
    EXPECT_EQ(bubble->bodyWidget()->document(), body.data());
    EXPECT_EQ(bubble->titleWidget()->document(), title.data());
    EXPECT_EQ(bubble->bodyWidget()->plainText(), QStringLiteral("agenda"));

    // The text belongs to the body alone, so the body's document is dropped while the title keeps
    // its own.
    update(1, [](TextMessage &m) { m.setText(QStringLiteral("new agenda")); });
    EXPECT_TRUE(body.isNull()) << "the body is built from the new text";
    EXPECT_EQ(bubble->bodyWidget()->plainText(), QStringLiteral("new agenda"));
    EXPECT_EQ(bubble->titleWidget()->document(), title.data());
    // The new document becomes the reference for the steps that follow; the old pointer is null
    // and would prove nothing more.
    body = bubble->bodyWidget()->document();

    update(1, [](TextMessage &m) { m.propertiesRef().setDateTimeDuration(DateTimeDuration(Noon + Day, 1800 * 1000)); });
    EXPECT_TRUE(title.isNull()) << "the title shows the meeting's new time";
    EXPECT_NE(bubble->titleWidget()->plainText(), meetingTitle);
    EXPECT_EQ(bubble->bodyWidget()->document(), body.data());
    title = bubble->titleWidget()->document();

    // The text stays the same here; only the way it is read differs, which is reason enough to
    // build the body again.
    update(1, [](TextMessage &m) { m.setTextMarkupType(TextMarkupType::TextMarkdown); });
    EXPECT_TRUE(body.isNull()) << "another markup builds the body again";
    // A regular message has no title, so the title's document is dropped and the widget remains,
    // but empty.
    update(1, [](TextMessage &m) { m.setTextMessageType(TextMessageType::Regular); });
    EXPECT_TRUE(title.isNull());
    EXPECT_TRUE(bubble->titleWidget()->isEmpty());
}

TEST_F(BubbleTest, PartsComeAndGoWithTheMessage)
{
    store({.id = 1, .type = TextMessageType::Issue});
    TextMessageBubble *bubble = bubbleOf(1);
    ASSERT_NE(qobject_cast<text_message_view_kit::IssueToolBar *>(bubble->toolBar()), nullptr);
    EXPECT_EQ(bubble->toolBar()->contentsMargins(), DpiInfo(bubble).dipToLogicalMargins(0, 3, 0, 0));
    // Kept to show that a change of priority doesn't replace the tool bar; a change of message
    // type does.
    QWidget *issueBar = bubble->toolBar();
    update(1, [](TextMessage &m) { m.propertiesRef().setPriority(TextMessagePriority::High); });
    EXPECT_EQ(bubble->toolBar(), issueBar) << "an issue keeps its tool bar";

    // The type decides on the parts: a meeting gets its own tool bar and a title, and a regular
    // message has neither.
    update(1, [](TextMessage &m) { m.setTextMessageType(TextMessageType::Meeting); });
    EXPECT_NE(qobject_cast<text_message_view_kit::MeetingToolBar *>(bubble->toolBar()), nullptr);
    EXPECT_TRUE(isShown(bubble->titleWidget()));
    update(1, [](TextMessage &m) { m.setTextMessageType(TextMessageType::Regular); });
    EXPECT_EQ(bubble->toolBar(), nullptr);
    EXPECT_TRUE(bubble->titleWidget()->isHidden());

    update(1, [](TextMessage &m) { m.propertiesRef().textMessageUserReactionsRef().toggleUserReaction(Bob, "👍"); });
    ASSERT_NE(bubble->reactionsWidget(), nullptr);
    EXPECT_TRUE(bubble->reactionsWidget()->isVisible());
    // toggleUserReaction adds Bob's reaction when it is absent and removes it when present. The
    // same call a second time therefore takes the last reaction away, and the widget goes with it.
    update(1, [](TextMessage &m) { m.propertiesRef().textMessageUserReactionsRef().toggleUserReaction(Bob, "👍"); });
    EXPECT_EQ(bubble->reactionsWidget(), nullptr);
}

TEST_F(BubbleTest, TheDiscussionBarFollowsTheCommentsInTheMainListOnly)
{
    store({.id = 1});
    TextMessageBubble *bubble = bubbleOf(1);
    // The same message at the top of its own discussion. A bar that opens this discussion has no
    // place there, so this bubble must stay without one whatever comments arrive.
    TextMessageBubble *inDiscussion = bubbleOf(1, 1);
    EXPECT_EQ(bubble->openDiscussionWidget(), nullptr);
    // Storing a comment with parent 1 is enough: the bubble, which already exists, gets its bar
    // without being touched itself.
    store({.id = 2, .author = Carol, .parent = 1, .created = Noon + 1000});
    ASSERT_NE(bubble->openDiscussionWidget(), nullptr);
    EXPECT_TRUE(bubble->openDiscussionWidget()->isVisible());
    EXPECT_EQ(inDiscussion->openDiscussionWidget(), nullptr);
    // With a second comment in place, deleting the first must leave the bar; only the deletion of
    // the last one removes it.
    store({.id = 3, .author = Ann, .parent = 1, .created = Noon + 2000});
    engine()->textMessageEngine()->deleteTextMessageByTextMessageId(2);
    EXPECT_NE(bubble->openDiscussionWidget(), nullptr);
    engine()->textMessageEngine()->deleteTextMessageByTextMessageId(3);
    EXPECT_EQ(bubble->openDiscussionWidget(), nullptr);
}

TEST_F(BubbleTest, AReplyQuotesItsMessageUntilThatIsDeleted)
{
    store({.id = 1, .text = QStringLiteral("the question")});
    Spec reply{.id = 2, .author = Ann, .text = QStringLiteral("the answer"), .created = Noon + 1000};
    reply.properties.setRepliedToTextMessageId(1);
    store(reply);
    TextMessageBubble *bubble = bubbleOf(2);
    ASSERT_NE(bubble->quoteWidget(), nullptr);
    EXPECT_EQ(bubble->quoteWidget()->textMessageId(), 1);
    // The quote sits above the reply's own text, and the two don't overlap.
    EXPECT_LT(bubble->quoteWidget()->geometry().bottom(), bubble->bodyWidget()->y());

    // A click on the quote doesn't move the list directly. It asks the view context for the room,
    // and that single request is what the spy counts.
    QSignalSpy shown(viewContext(), &ViewContext::showRoomWidgetRequested);
    bubble->quoteWidget()->onClicked();
    EXPECT_EQ(shown.size(), 1);

    // Deleting the quoted message reaches the reply's bubble as well, though the reply itself is
    // unchanged.
    engine()->textMessageEngine()->deleteTextMessageByTextMessageId(1);
    EXPECT_EQ(bubble->quoteWidget(), nullptr);

    // The capture has to be in place before the reply is stored and its bubble built, because the
    // failed lookup is logged during those steps.
    testkit::LogCapture log;
    Spec orphan{.id = 3, .author = Ann, .created = Noon + 2000};
    // No message 99 was stored, so the reply is shown without a quote and the failed lookup leaves
    // a log entry.
    orphan.properties.setRepliedToTextMessageId(99);
    store(orphan);
    EXPECT_EQ(bubbleOf(3)->quoteWidget(), nullptr);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("TextMessage not found by textMessageId=99.")));
}

TEST_F(BubbleTest, RenamingATaggedUserRewritesTheTextAndNoOtherRenameDoes)
{
    store({.id = 1, .text = QStringLiteral("ask @user#3 please")});
    TextMessageBubble *bubble = bubbleOf(1);
    // The stored text holds the user's id and not a name; the name is filled in when the body is
    // built, which is why a rename has to build it again.
    EXPECT_EQ(bubble->bodyWidget()->plainText(), QStringLiteral("ask @carol please"));
    // The address of the document shows below whether the body was built again. An equal text
    // alone could not tell, since a needless rebuild would give the same words.
    const QTextDocument *document = bubble->bodyWidget()->document();

    User bob = engine()->userEngine()->findUserByUserId(Bob);
    engine()->userEngine()->updateUser(User(Bob, QStringLiteral("robert"), QStringLiteral("hash"), UserStatus::Active,
                                            false, UserProperties(), 1000, 2000));
    EXPECT_EQ(bubble->bodyWidget()->document(), document);

    // Carol is the user the text refers to. Her new name must appear although the message itself
    // was not updated.
    engine()->userEngine()->updateUser(User(Carol, QStringLiteral("caroline"), QStringLiteral("hash"),
                                            UserStatus::Active, false, UserProperties(), 1000, 2000));
    EXPECT_EQ(bubble->bodyWidget()->plainText(), QStringLiteral("ask @caroline please"));
}

TEST_F(BubbleTest, ContentsMarginsLeaveRoomForTheTailOnTheAuthorsSide)
{
    store({.id = 1, .author = Bob});
    store({.id = 2, .author = Ann, .created = Noon + 1000});
    // The side with the tail gets 7 dip and the other three get 2. For Bob, another author, that
    // is the left side; for Ann, whose messages count as own, the right.
    const DpiInfo dpi(list->window());
    EXPECT_EQ(bubbleOf(1)->contentsMargins(), dpi.dipToLogicalMargins(7, 2, 2, 2));
    EXPECT_EQ(bubbleOf(2)->contentsMargins(), dpi.dipToLogicalMargins(2, 2, 7, 2));
}

TEST_F(BubbleTest, AOneLineMessageCarriesItsTimeBehindTheText)
{
    store({.id = 1, .text = QStringLiteral("hi")});
    TextMessageBubble *bubble = bubbleOf(1);
    auto *layout = static_cast<text_message_widget_impl::TextMessageBubbleLayout *>(bubble->layout());
    const QMargins margins = layout->contentsMargins();
    const QSize body = bubble->bodyWidget()->sizeHint();
    const int status = layout->statusRowItem()->sizeHint().width();
    const QSize hint = layout->sizeHint();
    // The status row follows the text on the same line, so the width is the sum of margins, text,
    // a gap of 4 dip and the status.
    EXPECT_EQ(hint.width(), margins.left() + body.width() + DpiInfo(bubble).dipToLogicalX(4) + status + margins.right());
    EXPECT_EQ(hint.height(), margins.top() + body.height() + margins.bottom()) << "the status adds no line";
    // The time sits on the text's line, to its right.
    const QRect time = bubble->timeLabel()->geometry();
    // The top of the time lies above the bottom of the body, so the two share a line, and the next
    // check puts the time to the right of the text.
    EXPECT_LT(time.top(), bubble->bodyWidget()->geometry().bottom());
    EXPECT_GT(time.left(), bubble->bodyWidget()->geometry().left() + body.width() - 1);
}

TEST_F(BubbleTest, ALongMessageCarriesItsTimeBehindItsShortLastLineToo)
{
    // Long enough that Qt lays it out in steps: the last line must be known all the same.
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("line %1 of a long message").arg(i));
    lines.append(QStringLiteral("end"));
    store({.id = 1, .text = lines.join(QLatin1Char('\n'))});
    TextMessageBubble *bubble = bubbleOf(1);
    // Makes sure that the text is long enough for the case meant here; a short one would be laid
    // out in one go and pass without testing anything.
    ASSERT_GT(bubble->bodyWidget()->characterCount(), 1000);
    auto *layout = static_cast<text_message_widget_impl::TextMessageBubbleLayout *>(bubble->layout());
    const QMargins margins = layout->contentsMargins();
    const QSize body = bubble->bodyWidget()->sizeHint();
    const int status = layout->statusRowItem()->sizeHint().height();
    // Only an upper bound is checked: a status row on its own line would make the height at least
    // this sum, so anything below it means that the last line is shared.
    EXPECT_LT(layout->sizeHint().height(), margins.top() + body.height() + status + margins.bottom())
        << "the status shares the last line";
    const QRect time = bubble->timeLabel()->geometry();
    EXPECT_LT(time.top(), bubble->bodyWidget()->geometry().bottom());
}

TEST_F(BubbleTest, ReactionsPutTheStatusRowBelowTheText)
{
    Spec spec{.id = 1, .text = QStringLiteral("hi")};
    spec.properties.textMessageUserReactionsRef().toggleUserReaction(Bob, QStringLiteral("👍"));
    store(spec);
    TextMessageBubble *bubble = bubbleOf(1);
    ASSERT_NE(bubble->reactionsWidget(), nullptr);
    // One short word would leave room for the time behind it, as in the one-line case. It is the
    // reactions that force a row of its own, which they open on the left with the time to their
    // right.
    EXPECT_GT(bubble->timeLabel()->y(), bubble->bodyWidget()->geometry().bottom() - 1);
    EXPECT_LT(bubble->reactionsWidget()->x(), bubble->timeLabel()->x());
}

TEST_F(BubbleTest, AttachmentsAloneGetAsMuchRoomAboveAsBeside)
{
    store({.id = 1, .text = QString()});
    attach(11, 1, QStringLiteral("a.txt"));
    TextMessageBubble *bubble = bubbleOf(1);
    // An empty text hides the body, so the attachments are the only content whose distances count.
    EXPECT_TRUE(bubble->bodyWidget()->isHidden());
    ASSERT_TRUE(bubble->attachmentsWidget()->isVisible());
    const QRect tiles = bubble->attachmentsWidget()->geometry();
    // Subtracting the left margin gives the distance from the bubble's edge to the tiles, and
    // adding the top margin turns it into the expected top. With margins of 7 and 2 and tiles at x
    // = 12, the top must be 12 - 7 + 2 = 7.
    EXPECT_EQ(tiles.top(), tiles.left() - bubble->contentsMargins().left() + bubble->contentsMargins().top());
}

TEST_F(BubbleTest, TheBubbleLayoutTakesNoForeignItems)
{
    store({.id = 1});
    TextMessageBubble *bubble = bubbleOf(1);
    testkit::LogCapture log;
    // The layout arranges a fixed set of parts. An item from outside is turned down with a log
    // entry.
    bubble->layout()->addItem(new QSpacerItem(1, 1));
    EXPECT_TRUE(log.contains(QStringLiteral("Adding items is not supported")));
}

TEST_F(BubbleTest, AReadMessageShowsItsColourAtOnceAndAnUnreadOneWaitsForTheWindow)
{
    store({.id = 1});
    store({.id = 2, .created = Noon + 1000, .readByMe = false});
    TextMessageBubble *read = bubbleOf(1);
    TextMessageBubble *unread = bubbleOf(2);
    auto *readAnimation = read->drawer()->unreadAnimation();
    // For a message already read, the animation is not running and its value is already the final
    // colour, so the bubble is right from the first paint on.
    EXPECT_EQ(readAnimation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(readAnimation->currentValue().value<QColor>(), QColor(0xFFFFFF));
    EXPECT_EQ(read->palette().color(QPalette::Base), QColor(0xFFFFFF));
    // The list's window is not the active one: the highlight waits.
    EXPECT_NE(unread->drawer()->unreadAnimation()->state(), QAbstractAnimation::Running);
    // The highlight colour is in the palette although the animation has not started, so the user
    // still finds it when the window becomes active.
    EXPECT_EQ(unread->palette().color(QPalette::Base), QColor(0xFFC090));
}

TEST_F(BubbleTest, APaletteChangeReachesTheBubbleEvenWhenItsColourStays)
{
    store({.id = 1});
    TextMessageBubble *bubble = bubbleOf(1);
    MPalette *palette = MPalette::instance(bubble);
    const QColor tone = palette->tone();
    // The palette outlives this test, so the guard puts the old tone back even when a failed
    // ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { palette->setLightColors(tone); });
    const QColor base = bubble->palette().color(QPalette::Base);
    const QColor window = bubble->palette().color(QPalette::Window);
    // Another tone recolours the window; a read message's bubble stays white.
    palette->setLightColors(QColor(0x2E7D32));
    // The premise of the test: if the new tone left the window colour alone, the last check would
    // hold without any update.
    ASSERT_NE(palette->qpalette().color(QPalette::Window), window);
    // The bubble's own colour is equal before and after. A bubble that updates only on a change of
    // this colour would keep the old window colour, which the last check would reveal.
    EXPECT_EQ(bubble->drawer()->style().m_bubbleColor, base);
    EXPECT_EQ(bubble->palette().color(QPalette::Base), base);
    EXPECT_EQ(bubble->palette().color(QPalette::Window), palette->qpalette().color(QPalette::Window));
}

TEST_F(BubbleTest, TheShapeIsDrawnOnceAndStretchedUntilSomethingChanges)
{
    store({.id = 1});
    TextMessageBubble *bubble = bubbleOf(1);
    text_message_widget_impl::TextMessageBubbleDrawer *drawer = bubble->drawer();
    bubble->grab();
    // The count after the first paint is the starting point. Later checks compare with it, so they
    // don't depend on how often the cache was built before.
    const int built = drawer->painterCacheBuildCount();
    EXPECT_TRUE(drawer->isPainterCacheValid());
    bubble->grab();
    bubble->repaint();
    EXPECT_EQ(drawer->painterCacheBuildCount(), built);
    // Resizing keeps the corners, tail and bands: only the cache is drawn again.
    bubble->resize(bubble->width() + 40, bubble->height());
    // Resizing only marks the cache as outdated; it is drawn again with the next paint, which
    // raises the count by exactly one.
    EXPECT_FALSE(drawer->isPainterCacheValid());
    bubble->grab();
    EXPECT_EQ(drawer->painterCacheBuildCount(), built + 1);
}

TEST_F(BubbleTest, BubblesOfOneKindShareTheirShapeAndOtherKindsDrawTheirOwn)
{
    // Authors and times are chosen so that 1, 2, 3, 5 and 6 each start a run and have a tail,
    // while 4 follows 3 by the same author. Otherwise a missing tail would mix with the difference
    // a pair is meant to show.
    Spec priority{.id = 5, .author = Carol, .created = Noon + 4000};
    priority.properties.setPriority(TextMessagePriority::Blocker);
    store({.id = 1, .author = Bob, .text = QStringLiteral("short")});
    store({.id = 2, .author = Carol, .text = QStringLiteral("a longer text, so that the bubble is wider and higher"),
           .created = Noon + 1000});
    store({.id = 3, .author = Ann, .created = Noon + 2000});
    store({.id = 4, .author = Ann, .created = Noon + 3000});
    store(priority);
    store({.id = 6, .author = Bob, .created = Noon + 5000, .readByMe = false});
    store(meeting(7, QStringLiteral("agenda")));
    QHash<qint64, qint64> keys;
    for (const qint64 id : {1, 2, 3, 4, 5, 6, 7}) {
        TextMessageBubble *bubble = bubbleOf(id);
        // The shape is made while painting, so the key is read after a grab. A key of 0 would
        // stand for no shape and would make the comparisons below meaningless.
        bubble->grab();
        keys.insert(id, bubble->drawer()->shapeCacheKey());
        EXPECT_NE(keys.value(id), 0) << id;
    }
    EXPECT_EQ(keys.value(1), keys.value(2)) << "other authors' bubbles of any size";
    EXPECT_NE(keys.value(3), keys.value(1)) << "own bubble";
    EXPECT_NE(keys.value(4), keys.value(3)) << "a run's next bubble has no tail";
    EXPECT_NE(keys.value(5), keys.value(2)) << "priority stripe";
    EXPECT_NE(keys.value(6), keys.value(1)) << "unread highlight";
    EXPECT_NE(keys.value(7), keys.value(1)) << "title band";
}

// The bubble's own stretching of its nine-patch paints what Qt's border pixmap drawing
// paints, with and without the filled centre, from tiny to large bubbles at ratios 1 and 2.
TEST(BubbleDrawerTest, StretchingTheShapePaintsWhatQtsBorderPixmapPaints)
{
    const QColor fill(0xEF, 0xFD, 0xDE);
    // The fixed seed gives the same sizes on each run, so a failure can be repeated.
    QRandomGenerator random(4711);
    for (const double ratio : {1.0, 2.0}) {
        // Four different margins, so that two exchanged sides would show in the picture.
        const QMargins margins(15, 17, 14, 16);
        // 15 + 10 + 14 = 39 wide and 17 + 10 + 16 = 43 high, which leaves a centre of 10 x 10 to
        // be stretched.
        const QSize logical(margins.left() + 10 + margins.right(), margins.top() + 10 + margins.bottom());
        QPixmap patch(logical * ratio);
        patch.setDevicePixelRatio(ratio);
        patch.fill(Qt::transparent);
        {
            // The block ends the painter before the pixmap is used as a source below; a device
            // should not be read while a painter is still active on it.
            QPainter painter(&patch);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(0, 0, 0, 40), 4));
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(6, 6, logical.width() - 12, logical.height() - 12), 8, 8);
        }
        // Source margins count device pixels of the patch, target margins logical ones: at ratio 2
        // the left 15 becomes 30.
        const QMargins source(int(margins.left() * ratio), int(margins.top() * ratio), int(margins.right() * ratio),
                              int(margins.bottom() * ratio));
        // The fixed sizes sit around the limit where the centre vanishes: 29 x 33 is exactly the
        // sum of the margins, 30 x 34 leaves one pixel, 31 x 35 two, and 20 x 20 and 1 x 1 are
        // smaller than the margins themselves.
        QList<QSize> sizes{{1, 1}, {20, 20}, {29, 33}, {30, 34}, {31, 35}, {600, 900}};
        for (int i = 0; i < 60; ++i)
            sizes.append(QSize(random.bounded(1, 700), random.bounded(1, 400)));
        for (const QSize &size : sizes) {
            // The centre of the patch is one flat colour, so filling it and stretching it must
            // give the same picture. Each size is therefore painted once with the fill colour and
            // once with 0, against the same expectation.
            for (const QRgb centre : {fill.rgba(), QRgb(0)}) {
                QImage expected(size * ratio, QImage::Format_ARGB32_Premultiplied);
                expected.setDevicePixelRatio(ratio);
                expected.fill(Qt::white);
                // Copied before anything is painted, so both pictures start from the same white
                // ground and the same ratio.
                QImage painted = expected;
                {
                    QPainter painter(&expected);
                    qDrawBorderPixmap(&painter, QRect(QPoint(), size), margins, patch, patch.rect(), source,
                                      QTileRules(Qt::StretchTile));
                }
                {
                    QPainter painter(&painted);
                    text_message_widget_impl::TextMessageBubbleDrawer::stretchNinePatch(
                        &painter, QRect(QPoint(), size), margins, patch, source, centre);
                }
                // The images must be equal bit by bit, with no tolerance, so even rounding along
                // the seams has to agree with Qt's.
                EXPECT_EQ(painted, expected) << size.width() << "x" << size.height() << " at " << ratio;
            }
        }
    }
}

TEST_F(BubbleTest, TheTailStartsARunOnTheAuthorsSide)
{
    // Messages 1 and 2 form a run by Bob, and message 3 starts one by Ann. That gives a tail on
    // the left, none, and a tail on the right.
    store({.id = 1, .author = Bob, .created = Noon});
    store({.id = 2, .author = Bob, .created = Noon + 1000});
    store({.id = 3, .author = Ann, .created = Noon + 2000});
    for (const qint64 id : {1, 2, 3}) {
        TextMessageBubble *bubble = bubbleOf(id);
        bubble->grab();
        const auto &style = bubble->drawer()->style();
        const QMargins m = bubble->contentsMargins();
        // The bounding rectangle of the outline shows how far the shape reaches. The body of the
        // bubble ends at the contents margins, so whatever goes beyond them is the tail.
        const QRectF bounds = bubble->drawer()->makeBubblePath(QRectF(bubble->rect()), 0).boundingRect();
        SCOPED_TRACE(id);
        switch (id) {
        case 1:
            // The left edge lies beyond the margin by exactly the width of the tail.
            EXPECT_DOUBLE_EQ(bounds.left(), m.left() - style.m_tailWidth);
            break;
        case 2:
            EXPECT_DOUBLE_EQ(bounds.left(), m.left()) << "a message that continues a run has no tail";
            EXPECT_DOUBLE_EQ(bounds.right(), bubble->width() - m.right());
            break;
        case 3:
            EXPECT_DOUBLE_EQ(bounds.right(), bubble->width() - m.right() + style.m_tailWidth);
            break;
        }
    }
}

TEST_F(BubbleTest, EditingAndDraggingDrawRingsJustOutsideTheOutline)
{
    store({.id = 1});
    TextMessageBubble *bubble = bubbleOf(1);
    const QMargins m = bubble->contentsMargins();
    // The ring lies against the outside of the outline, so its middle is half its width beyond the
    // margin: with a margin of 7 and a width of 2, x = 7 - 1 = 6.
    const double ringX = m.left() - bubble->drawer()->style().m_focusWidth / 2;
    const QPointF onRing(ringX, bubble->height() / 2.0);
    const QImage plain = bubble->grab().toImage();
    // The colour must be absent before editing starts, otherwise the next check would show
    // nothing.
    EXPECT_FALSE(isNear(pixel(bubble->grab().toImage(), onRing), QColor(0x0096FF), 40));

    EntityAccents::instance(viewContext())->setTextMessageEditing(1, true);
    EXPECT_TRUE(isNear(pixel(bubble->grab().toImage(), onRing), QColor(0x0096FF), 40));
    EntityAccents::instance(viewContext())->setTextMessageEditing(1, false);
    // After editing ends the column is back to what it was, so the ring leaves no trace.
    EXPECT_EQ(changedPixelsInColumn(plain, bubble->grab().toImage(), ringX), 0);

    {
        // The accent lasts as long as this object lives. Leaving the block destroys it, and that
        // alone ends the accent, without a call to remove it.
        QObject accenter;
        EntityAccents::instance(viewContext())->registerEntityAccenter(EntityType::TextMessage, 1, &accenter);
        EXPECT_TRUE(bubble->drawer()->isMessageAccented());
        // The colour of this ring is not assumed; it is enough that more than 3 pixels of the
        // column differ from the plain picture.
        EXPECT_GT(changedPixelsInColumn(plain, bubble->grab().toImage(), ringX), 3);
    }
    EXPECT_FALSE(bubble->drawer()->isMessageAccented());
}

TEST_F(BubbleTest, ANonNormalPriorityStripesTheSideAwayFromTheTail)
{
    Spec other{.id = 1, .author = Bob, .type = TextMessageType::Issue};
    other.properties.setPriority(TextMessagePriority::Blocker);
    store(other);
    Spec own{.id = 2, .author = Ann, .type = TextMessageType::Issue, .created = Noon + 1000};
    own.properties.setPriority(TextMessagePriority::Blocker);
    store(own);
    const QColor stripe = text_message_view_kit::Resources::textMessagePriorityColor(TextMessagePriority::Blocker);
    TextMessageBubble *otherBubble = bubbleOf(1);
    TextMessageBubble *ownBubble = bubbleOf(2);
    const DpiInfo dpi(otherBubble);
    // The striped side gets 5 dip on top of the 2. They are converted one by one, since each
    // conversion may round, and 7 dip converted at once could differ by a pixel.
    EXPECT_EQ(otherBubble->layout()->contentsMargins().right(), dpi.dipToLogicalX(2) + dpi.dipToLogicalX(5));
    EXPECT_EQ(ownBubble->layout()->contentsMargins().left(), dpi.dipToLogicalX(2) + dpi.dipToLogicalX(5));
    // Half-way up the bubble, the samples stay clear of the rounded corners at top and bottom.
    const double y = otherBubble->height() / 2.0;
    const QImage otherImage = otherBubble->grab().toImage();
    // Two pixels inside the outline, on the side away from the tail: right for Bob's bubble, left
    // for Ann's below. The opposite side of Bob's must not show the stripe.
    EXPECT_TRUE(isNear(pixel(otherImage, QPointF(otherBubble->width() - otherBubble->contentsMargins().right() - 2, y)),
                       stripe, 8));
    EXPECT_FALSE(isNear(pixel(otherImage, QPointF(otherBubble->contentsMargins().left() + 2, y)), stripe, 8));
    const QImage ownImage = ownBubble->grab().toImage();
    EXPECT_TRUE(isNear(pixel(ownImage, QPointF(ownBubble->contentsMargins().left() + 2, y)), stripe, 8));
}

TEST_F(BubbleTest, TheFillFollowsKindSenderIssueStatusAndScheme)
{
    // Light and dark fills: own and other regular messages, issues by status, meetings.
    const struct
    {
        const char *name;
        qint64 author;
        TextMessageType type;
        IssueStatus status;
        QColor light;
        QColor dark;
    } cases[] = {
        {"own", Ann, TextMessageType::Regular, IssueStatus::Backlog, QColor(0xEFFDDE), QColor(0x2B5278)},
        {"other", Bob, TextMessageType::Regular, IssueStatus::Backlog, QColor(0xFFFFFF), QColor(0x202F40)},
        {"backlog", Bob, TextMessageType::Issue, IssueStatus::Backlog, QColor(0xCAD2D6), QColor(0x595F6A)},
        {"to do", Ann, TextMessageType::Issue, IssueStatus::ToDo, QColor(0xFFF29D), QColor(0x646435)},
        {"in progress", Bob, TextMessageType::Issue, IssueStatus::InProgress, QColor(0xFED889), QColor(0x645435)},
        {"to verify", Bob, TextMessageType::Issue, IssueStatus::ToVerify, QColor(0xD8F0B1), QColor(0x466437)},
        {"done", Bob, TextMessageType::Issue, IssueStatus::Done, QColor(0xD3DBC6), QColor(0x596450)},
        {"declined", Bob, TextMessageType::Issue, IssueStatus::Declined, QColor(0xCFCAD6), QColor(0x433846)},
        {"meeting", Bob, TextMessageType::Meeting, IssueStatus::Backlog, QColor(0xE0EAF1), QColor(0x375B5A)},
    };
    // Six short lines leave bare fill to the right of the text at half height, where the colour is
    // sampled, well away from the time at the end.
    const QString lines = QStringLiteral("first line\nsecond line\nthird line\nfourth line\nfifth line\nsixth");
    std::vector<TextMessageBubble *> bubbles;
    qint64 id = 0;
    for (const auto &c : cases) {
        // Only the chosen branch is evaluated, so the id goes up once per case. A meeting takes
        // the helper, because it needs its time span; author and type are set afterwards for both
        // kinds.
        Spec spec = c.type == TextMessageType::Meeting ? meeting(++id, lines) : Spec{.id = ++id, .text = lines};
        spec.author = c.author;
        spec.type = c.type;
        spec.created = Noon + id * 1000;
        spec.properties.setIssueStatus(c.status);
        store(spec);
        bubbles.push_back(bubbleOf(id));
    }
    // Right of the short lines, half-way down the body.
    const auto fill = [](TextMessageBubble *bubble) {
        // Stays 2 pixels inside the bubble's and the layout's right margins. The vertical place
        // comes from the body mapped into the bubble, so a title above or a tool bar doesn't shift
        // the sample off the text area.
        const double x = bubble->width() - bubble->contentsMargins().right() - bubble->layout()->contentsMargins().right() - 2;
        const QRect body(bubble->bodyWidget()->mapTo(bubble, QPoint(0, 0)), bubble->bodyWidget()->size());
        return pixel(bubble->grab().toImage(), QPointF(x, body.center().y()));
    };
    MPalette *palette = MPalette::instance(list->window());
    ASSERT_FALSE(palette->isDark());
    const QColor tone = palette->tone();
    // The second round leaves the palette dark, so the guard brings back the light colours for the
    // tests that follow.
    const auto restore = qScopeGuard([&] { palette->setLightColors(tone); });
    // The bubbles are not created again for the dark round, so it also shows that existing ones
    // take over the new scheme.
    for (const bool dark : {false, true}) {
        if (dark)
            palette->setDarkColors(tone);
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + (dark ? ", dark" : ", light"));
            const QColor expected = dark ? cases[i].dark : cases[i].light;
            // Checks the colour the drawer has chosen, and then the one that reaches the screen; a
            // stale cached shape would pass the first check and fail the second.
            EXPECT_EQ(bubbles[i]->drawer()->style().m_bubbleColor, expected);
            EXPECT_TRUE(isNear(fill(bubbles[i]), expected)) << fill(bubbles[i]).name().toStdString();
        }
    }
}

} // namespace
