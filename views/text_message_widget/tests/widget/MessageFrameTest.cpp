// The message widget's frame: which messages show their author's picture and name, where
// the picture, name and bubble go at a width, and how the host's clicks and questions are
// answered.

#include "../fixtures/OfflineMessages.h"

#include "impl/TextMessageCreatorLabel.h"
#include "impl/TextMessageUserPictureWidget.h"
#include "impl/TextMessageWidgetImplLayout.h"
#include "impl/Util.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "dpi/DpiInfo.h"

#include "testkit/LogCapture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace message_widget_test;
using text_message_widget_impl::TextMessageWidgetImpl;
using text_message_widget_impl::TextMessageWidgetImplLayout;
using text_message_widget_impl::Util;

namespace {

// Checks the frame around a message bubble on real widgets. A test typically stores messages in
// the fixture's engine, lets the list build a widget for one id, then reads the visibility and
// geometry of picture, name and bubble, or calls the click handlers directly. Messages go in
// before the widget that shows them, and later engine changes have to reach that same widget.
// Expected distances are written in dip and converted with the list window's scaling, so the
// numbers are not tied to one screen.
class MessageFrameTest : public OfflineMessages
{
protected:
    struct Frame
    {
        bool label;
        bool picture;
    };

    static Frame frameOf(TextMessageWidgetImpl *widget)
    {
        // In Qt isVisible() is true only when all ancestors are shown as well, so this needs a
        // widget that sits in a shown list window.
        return {widget->creatorLabel()->isVisible(), widget->userPictureWidget()->isVisible()};
    }

    int dipX(int d) const { return DpiInfo(list->window()).dipToLogicalX(d); }
    int dipY(int d) const { return DpiInfo(list->window()).dipToLogicalY(d); }
};

TEST_F(MessageFrameTest, AuthorDetailsStartARunOfOneAuthorOnOneDay)
{
    struct Case
    {
        const char *name;
        Spec previous; // id 0: none
        Spec message;
        Frame expected;
    };
    // Name and picture are expected separately because an own message that starts a run shows the
    // name without the picture. In the fourth case 3600 * 1000 ms is one hour, which stays within
    // the day and continues the run; Noon - Day has the same author but starts a new one.
    const Case cases[] = {
        {"first message of the room", Spec{}, Spec{.id = 5}, {true, true}},
        {"after another author", Spec{.id = 4, .author = Carol}, Spec{.id = 5}, {true, true}},
        {"same author the day before", Spec{.id = 4, .created = Noon - Day}, Spec{.id = 5}, {true, true}},
        {"same author the same day", Spec{.id = 4, .created = Noon - 3600 * 1000}, Spec{.id = 5}, {false, false}},
        {"own message after another author", Spec{.id = 4}, Spec{.id = 5, .author = Ann}, {true, false}},
        {"private chat, first", Spec{}, Spec{.id = 5, .room = PrivateChat}, {false, false}},
        {"private chat after another author", Spec{.id = 4, .author = Ann, .room = PrivateChat},
         Spec{.id = 5, .room = PrivateChat}, {false, false}},
    };
    // The cases share one engine, so each gets its own block of ids: the second case stores 204
    // and 205, the third 304 and 305. No message of an earlier case can then have an id between
    // the two of a pair.
    qint64 offset = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        offset += 100;
        if (c.previous.id != 0) {
            Spec previous = c.previous;
            previous.id += offset;
            store(previous);
        }
        Spec message = c.message;
        message.id += offset;
        store(message);
        TextMessageWidgetImpl *widget = list->add(message.id);
        const Frame frame = frameOf(widget);
        EXPECT_EQ(frame.label, c.expected.label);
        EXPECT_EQ(frame.picture, c.expected.picture);
        // The previous id is shifted like the stored one, so 4 becomes 204 in the second case,
        // while 0 stays 0 for "none". It is expected even where the frame shows no details, as in
        // the last private chat case.
        EXPECT_EQ(widget->previousTextMessageId(), c.previous.id == 0 ? 0 : c.previous.id + offset);
        delete widget;
    }
}

TEST_F(MessageFrameTest, BubblesOfARunLineUpAndOwnOrPrivateMessagesKeepNoPictureColumn)
{
    // Message 2 follows 1 by one second from the same author, so its picture is hidden; 3 is the
    // user's own and 4 is in a private chat.
    store({.id = 1, .author = Bob, .created = Noon});
    store({.id = 2, .author = Bob, .created = Noon + 1000});
    store({.id = 3, .author = Ann, .created = Noon + 2000});
    store({.id = 4, .author = Bob, .room = PrivateChat});
    TextMessageWidgetImpl *first = list->add(1);
    TextMessageWidgetImpl *grouped = list->add(2);
    TextMessageWidgetImpl *own = list->add(3);
    TextMessageWidgetImpl *privateMessage = list->add(4);

    // Wide: margins 10 dip; the picture cell is 32 dip and 2 dip to its right.
    const int pictureColumn = dipX(32) + dipX(2);
    // At a scale of 1 this is 10 + 32 + 2 = 44. Each distance is converted to whole pixels before
    // adding, since converting the sum could round differently.
    EXPECT_EQ(first->bubble()->x(), dipX(10) + pictureColumn);
    EXPECT_EQ(grouped->bubble()->x(), first->bubble()->x()) << "the hidden picture keeps its column";
    EXPECT_FALSE(grouped->userPictureWidget()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so + 1 makes the picture start on the
    // first row under the name.
    EXPECT_EQ(first->userPictureWidget()->geometry(), QRect(dipX(10), first->creatorLabel()->geometry().bottom() + 1,
                                                            dipX(32), dipY(32)));
    EXPECT_EQ(privateMessage->bubble()->x(), dipX(10)) << "no picture column in a private chat";
    // Own bubbles hug the right edge, others' keep 30 dip free there.
    EXPECT_EQ(own->bubble()->geometry().right(), 600 - dipX(10) - 1);
    // The left side is the number of free pixels beside the bubble; 10 dip of margin and 30 dip of
    // indent ask for 40. It is a lower bound because a bubble with little text may be narrower
    // than the space it is offered.
    EXPECT_GE(600 - first->bubble()->geometry().right() - 1, dipX(10) + dipX(30));
    // The own name ends over the bubble's text: its right margin is the bubble's.
    EXPECT_EQ(own->creatorLabel()->geometry().right(),
              own->bubble()->geometry().right() - own->bubble()->contentsMargins().right()
                  - own->bubble()->layout()->contentsMargins().right());
    EXPECT_EQ(first->creatorLabel()->x(), first->bubble()->x() + first->bubble()->contentsMargins().left()
                                              + first->bubble()->layout()->contentsMargins().left());
}

TEST_F(MessageFrameTest, CompactBelowThreeHundredDipPutsASmallPictureIntoTheNameRow)
{
    store({.id = 1, .author = Bob, .created = Noon});
    store({.id = 2, .author = Bob, .created = Noon + 1000});
    // 299 dip is the widest whole step that is still compact; the parameters are then asked for
    // 299 and 300 to pin the threshold from both sides.
    TextMessageWidgetImpl *first = list->add(1, -1, dipX(299));
    TextMessageWidgetImpl *grouped = list->add(2, -1, dipX(299));
    auto *layout = static_cast<TextMessageWidgetImplLayout *>(first->layout());
    EXPECT_TRUE(layout->getLayoutParamsForWidth(dipX(299)).isCompact);
    EXPECT_FALSE(layout->getLayoutParamsForWidth(dipX(300)).isCompact);
    EXPECT_EQ(first->userPictureWidget()->size(), QSize(dipX(20), dipY(20)));
    EXPECT_EQ(first->userPictureWidget()->x(), dipX(8) + dipX(5));
    // At a scale of 1 the picture starts at 8 + 5 = 13 and the name at 13 + 20 + 2 = 35, so both
    // share one row and the bubble can start at the bare margin of 8 below them.
    EXPECT_EQ(first->creatorLabel()->x(), dipX(8) + dipX(5) + dipX(20) + dipX(2));
    EXPECT_GT(first->bubble()->y(), first->userPictureWidget()->geometry().bottom());
    EXPECT_EQ(first->bubble()->x(), dipX(8));
    // Without a name row there is no picture column at all.
    EXPECT_EQ(grouped->bubble()->x(), dipX(8));
}

TEST_F(MessageFrameTest, IndentGrowsWithTheWidthUpToThirtyDip)
{
    store({.id = 1});
    TextMessageWidgetImpl *widget = list->add(1);
    auto *layout = static_cast<TextMessageWidgetImplLayout *>(widget->layout());
    // The expected indent is the width beyond 300 dip, held between 0 and 30: 315 gives 15, 330
    // gives 30, and 900 still gives 30, while 250 does not go negative.
    const struct
    {
        int widthDip;
        int indentDip;
    } cases[] = {{250, 0}, {300, 0}, {315, 15}, {330, 30}, {900, 30}};
    for (const auto &c : cases) {
        const TextMessageWidgetImplLayout::LayoutParams params = layout->getLayoutParamsForWidth(dipX(c.widthDip));
        EXPECT_EQ(params.rightIndent, dipX(c.indentDip)) << c.widthDip;
        EXPECT_EQ(params.leftIndent, 0) << c.widthDip;
    }
}

TEST_F(MessageFrameTest, HeightForWidthIsTheHeightTheLayoutFillsAcrossTheCompactThreshold)
{
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    // The four messages cover different frames: a long one that starts a run, a short one grouped
    // under it, a long own one, and a long one that starts a run again after the own message.
    store({.id = 1, .text = longText, .created = Noon});
    store({.id = 2, .text = QStringLiteral("short"), .created = Noon + 1000});
    store({.id = 3, .author = Ann, .text = longText, .created = Noon + 2000});
    store({.id = 4, .author = Bob, .text = longText, .created = Noon + 3000});
    for (const qint64 id : {1, 2, 3, 4}) {
        TextMessageWidgetImpl *widget = list->add(id);
        for (const int widthDip : {180, 260, 299, 300, 301, 330, 420, 700}) {
            SCOPED_TRACE(QStringLiteral("message %1 at %2 dip").arg(id).arg(widthDip).toStdString());
            const int width = dipX(widthDip);
            const int height = widget->heightForWidth(width);
            // The widget gets exactly the height it asked for. Pending layout requests are then
            // delivered by hand, because no event loop runs here and the child geometry could
            // otherwise still be that of the previous width.
            widget->setGeometry(0, 0, width, height);
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            text_message_widget_impl::TextMessageBubble *bubble = widget->bubble();
            // Never less than the bubble asks for; more only beside a taller picture column.
            const int asked = bubble->heightForWidth(bubble->width());
            EXPECT_GE(bubble->height(), asked);
            if (bubble->height() > asked) {
                // The bubble may exceed its own wish by no arbitrary amount: the extra height has
                // to bring it exactly to the height of the full-size picture beside it.
                EXPECT_EQ(bubble->height(), Util::userPictureSize(DpiInfo(widget), false).height());
            }
            // One dip stays free below the bubble, and bottom() is inclusive: a height of 100 at a
            // scale of 1 puts the bottom at 98.
            EXPECT_EQ(bubble->geometry().bottom(), height - dipY(1) - 1) << "the bubble fills the height asked for";
            EXPECT_LE(bubble->geometry().right(), width - 1);
            // Only direct children have their geometry in the bubble's coordinates; deeper ones
            // are relative to their own parent and could not be compared with its rect. Hidden
            // parts are skipped because a layout need not keep their geometry current.
            for (QWidget *part : bubble->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (part->isVisible()) {
                    EXPECT_TRUE(bubble->rect().contains(part->geometry())) << part->metaObject()->className();
                }
            }
        }
        delete widget;
    }
}

TEST_F(MessageFrameTest, DeletingThePreviousMessageRegroupsInPlace)
{
    store({.id = 1, .author = Carol, .created = Noon});
    store({.id = 2, .author = Bob, .created = Noon + 1000});
    store({.id = 3, .author = Bob, .created = Noon + 2000});
    TextMessageWidgetImpl *widget = list->add(3);
    EXPECT_FALSE(widget->creatorLabel()->isVisible());
    // Before this, 2 and 3 are both Bob's and the name is hidden. With 2 gone the previous message
    // is Carol's, so the existing widget has to show the name without being rebuilt.
    engine()->textMessageEngine()->deleteTextMessageByTextMessageId(2);
    EXPECT_TRUE(widget->creatorLabel()->isVisible());
    EXPECT_EQ(widget->previousTextMessageId(), 1);
    // A new message between them from another author changes nothing for the widget's
    // run: its previous message is still carol's.
    store({.id = 4, .author = Bob, .created = Noon + 3000});
    EXPECT_EQ(widget->previousTextMessageId(), 1);
}

TEST_F(MessageFrameTest, ClicksReachTheBubbleOnlyInsideItAndAlwaysReportTheMessage)
{
    store({.id = 1, .text = QStringLiteral("one two three")});
    TextMessageWidgetImpl *widget = list->add(1);
    ListNeeds *needs = MessageList::needsOf(widget);
    QSignalSpy clicked(viewContext(), &ViewContext::textMessageClicked);
    // The handlers take points in the widget's coordinates, which is also what the geometry of its
    // picture, name and bubble is expressed in, so no mapping is needed.
    widget->onSingleClick(widget->userPictureWidget()->geometry().center());
    widget->onSingleClick(widget->creatorLabel()->geometry().center());
    ASSERT_EQ(clicked.size(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toLongLong(), 1);
    widget->onDoubleClick(widget->userPictureWidget()->geometry().center());
    widget->onTripleClick(widget->creatorLabel()->geometry().center());
    // Neither a double click on the picture nor a triple click on the name may be passed on as a
    // text selection; the same triple click inside the bubble is.
    EXPECT_EQ(needs->m_setSelectionCalls, 0);
    widget->onTripleClick(widget->bubble()->geometry().center());
    EXPECT_EQ(needs->m_setSelectionCalls, 1);
    EXPECT_EQ(needs->m_start, 0);
    // The host receives start 0 with length -1, not the 13 characters of the text, so a host has
    // to accept a negative length.
    EXPECT_EQ(needs->m_length, -1);
}

TEST_F(MessageFrameTest, FrameAnswersForAttachmentsItDoesNotHave)
{
    store({.id = 1});
    TextMessageWidgetImpl *widget = list->add(1);
    // No attachment 77 was ever stored. Callers get a null rectangle and a null pointer for such
    // an id and have to check for them.
    EXPECT_TRUE(widget->attachmentRect(77).isNull());
    EXPECT_EQ(widget->attachmentWidget(77), nullptr);
}

TEST_F(MessageFrameTest, TheFrameLayoutKeepsItsThreeItems)
{
    store({.id = 1});
    TextMessageWidgetImpl *widget = list->add(1);
    QLayout *layout = widget->layout();
    testkit::LogCapture log;
    layout->addItem(new QSpacerItem(1, 1));
    // Refusing to hand out items keeps the picture, name and bubble in place even if generic code
    // tries to empty the layout with takeAt(0) until it returns null.
    EXPECT_EQ(layout->takeAt(0), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot add items to TextMessageWidgetImplLayout")));
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot take items from TextMessageWidgetImplLayout")));
    EXPECT_EQ(layout->count(), 3);
    // The indexes are fixed: picture 0, name 1, bubble 2. A widget that is not an item, here the
    // frame itself, gives -1.
    EXPECT_EQ(layout->indexOf(widget->bubble()), 2);
    EXPECT_EQ(layout->indexOf(widget->creatorLabel()), 1);
    EXPECT_EQ(layout->indexOf(widget->userPictureWidget()), 0);
    EXPECT_EQ(layout->indexOf(widget), -1);
}

TEST_F(MessageFrameTest, ANewFontGivesTheNameNinetyPercentOfIt)
{
    store({.id = 1});
    TextMessageWidgetImpl *widget = list->add(1);
    QFont font = widget->font();
    font.setPointSizeF(20);
    widget->setFont(font);
    // 90 percent of 20 points is 18. The name's font is derived again when the frame's font
    // changes, not just once at creation.
    EXPECT_DOUBLE_EQ(widget->creatorLabel()->font().pointSizeF(), 18.0);
}

TEST_F(MessageFrameTest, AnUnknownMessageBuildsALoggedEmptyFrame)
{
    // The capture has to exist before the widget is built, because the missing message is logged
    // during construction.
    testkit::LogCapture log;
    TextMessageWidgetImpl *widget = list->add(999);
    EXPECT_EQ(widget->objectName(), QStringLiteral("text_message_widget_impl::TextMessageWidgetImpl"));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("TextMessage not found by textMessageId=999.")));
    EXPECT_EQ(widget->previousTextMessageId(), 0);
    EXPECT_TRUE(widget->creatorLabel()->text().isEmpty());
}

TEST_F(MessageFrameTest, CreatedHiddenAtTheParentsWidth)
{
    store({.id = 1});
    auto *needs = new ListNeeds(1, -1, viewContext());
    TextMessageWidget *widget = TextMessageWidget::createImpl(needs, list->window());
    // The widget is created without the list's add(), so its initial state can be seen. The needs
    // object had no parent until the widget adopts it below, which lets the final delete free
    // both.
    needs->setParent(widget);
    EXPECT_TRUE(widget->isHidden());
    EXPECT_EQ(widget->width(), list->window()->width());
    EXPECT_EQ(widget->textMessageId(), 1);
    delete widget;
}

} // namespace
