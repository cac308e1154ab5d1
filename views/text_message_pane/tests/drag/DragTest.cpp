// Drags over a shown pane on a real display: presses over message widgets reach the
// list, the viewport holds the mouse grab while the button is down, also beyond its edge.

#include "../fixtures/PaneFixture.h"

#include "TextMessageTextExtractor.h"
#include "impl/text_message_stack_view/MouseEventsHandler.h"

namespace text_message_pane_test {
namespace {

class DragTest : public PaneFixture
{
protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        store({{1, Noon, QStringLiteral("alpha bravo charlie")}, {2, Noon + Hour, QStringLiteral("delta echo")}});
        store(manyMessages(40, 3));
        openPane(-1, QSize(500, 500));
        pane->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
        view()->setVerticalOffset(0);
        settle();
    }

    // The point of a text position in the message widget's own coordinates.
    QPoint inWidget(qint64 textMessageId, int textPosition) const
    {
        return messageWidget(textMessageId)->coordForTextPos(textPosition) + QPoint(2, 6);
    }

    int textPosition(qint64 textMessageId, const QString &word) const
    {
        return text_message_view_kit::TextMessageTextExtractor(engine())
            .extractOverallText(engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId), 0, -1)
            .indexOf(word);
    }
};

TEST_F(DragTest, DragOverMessagesSelectsUnderTheViewportsGrab)
{
    QWidget *viewport = view()->viewport();
    TextMessageWidget *first = messageWidget(1);
    TextMessageWidget *second = messageWidget(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    QTest::mousePress(first, Qt::LeftButton, {}, inWidget(1, textPosition(1, QStringLiteral("bravo"))));
    EXPECT_TRUE(view()->mouseEventsHandler()->pressPosition().isValid());
    EXPECT_EQ(view()->mouseEventsHandler()->pressPosition().itemIndex(), view()->indexOfTextMessageItem(1));
    const QPoint end = second->mapTo(viewport, inWidget(2, textPosition(2, QStringLiteral("echo"))));
    QTest::mouseMove(viewport, end);
    EXPECT_EQ(QWidget::mouseGrabber(), viewport);
    EXPECT_EQ(selection()->selectedText().count(u'\n'), 1) << selection()->selectedText().toStdString();
    EXPECT_TRUE(selection()->selectedText().contains(QStringLiteral(": bravo charlie\n")));
    EXPECT_TRUE(selection()->selectedText().endsWith(QStringLiteral(": delta ")));

    // Beyond the bottom edge the grab keeps the moves coming and the list scrolls per tick.
    QTest::mouseMove(viewport, QPoint(end.x(), viewport->height() + 40));
    EXPECT_EQ(view()->mouseEventsHandler()->verticalAutoScrollStep(), 40);
    const int offset = view()->verticalOffset();
    clock->advance(MouseEventsHandler::AutoScrollIntervalMillis);
    EXPECT_GT(view()->verticalOffset(), offset);
    EXPECT_GT(selection()->selectedText().count(u'\n'), 1);

    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(end.x(), viewport->height() + 40));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(view()->mouseEventsHandler()->isAutoScrolling());
    EXPECT_TRUE(selection()->hasSelection());
}

TEST_F(DragTest, ClicksOnAMessageWidgetReachTheListAndSelectWordAndMessage)
{
    TextMessageWidget *first = messageWidget(1);
    ASSERT_NE(first, nullptr);
    const QPoint at = inWidget(1, textPosition(1, QStringLiteral("bravo")) + 1);
    // Quick presses at one spot also bring double-click events; each press is one click.
    QTest::mouseClick(first, Qt::LeftButton, {}, at);
    QTest::mouseClick(first, Qt::LeftButton, {}, at);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(view()->mouseEventsHandler()->clickCount(), 2);
    EXPECT_EQ(selection()->selectedText(), QStringLiteral("bravo"));
    QTest::mouseClick(first, Qt::LeftButton, {}, at);
    EXPECT_EQ(view()->mouseEventsHandler()->clickCount(), 3);
    EXPECT_EQ(selection()->selectedText(), QStringLiteral("alpha bravo charlie"));
}

} // namespace
} // namespace text_message_pane_test
