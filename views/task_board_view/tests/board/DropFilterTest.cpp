/*
 * Sends hand-built drag events to a column's note pile and checks which mime data it accepts, then
 * checks the text form of the payload itself. The pile is reached through the column rack, so the
 * first test needs an open board; the payload functions are static and need no fixture.
 */
#include "BoardFixture.h"

#include "impl/column_rack/DragAndDropRoutine.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

using namespace task_board_test;

namespace {

class DropFilterTest : public BoardFixture
{
protected:
    // The status must have a column on the open board, as the lookup result is used unchecked.
    StickyNotePile *pile(IssueStatus status) const { return rack()->findColumnWidget(status)->pile(); }
};

TEST_F(DropFilterTest, onlyNotesAreAcceptedAndAnythingElseIsRefused)
{
    openBoard();
    ASSERT_TRUE(waitForBoard());
    StickyNotePile *target = pile(IssueStatus::InProgress);
    EXPECT_TRUE(target->acceptDrops());

    QMimeData note;
    note.setData(StickyNoteDnDMimeType, DragAndDropRoutine::payload(1234));
    QMimeData text;
    // The same digits as in the note's payload, so a refusal has to come from the mime type and
    // not from the content.
    text.setText(QStringLiteral("1234"));
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/issues.csv"))});
    struct Case
    {
        const char *name;
        const QMimeData *data;
        bool accepted;
    };
    for (const Case &c : {Case{"a note", &note, true}, Case{"plain text", &text, false}, Case{"a file", &file, false}}) {
        // Keep this order: Qt hands a move or a drop to the widget that accepted the enter before
        // it.
        for (const QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove, QEvent::Drop}) {
            std::unique_ptr<QDropEvent> event;
            const QPointF at = target->rect().center();
            if (type == QEvent::DragEnter)
                event = std::make_unique<QDragEnterEvent>(at.toPoint(), Qt::MoveAction, c.data, Qt::LeftButton,
                                                          Qt::NoModifier);
            else if (type == QEvent::DragMove)
                event = std::make_unique<QDragMoveEvent>(at.toPoint(), Qt::MoveAction, c.data, Qt::LeftButton,
                                                         Qt::NoModifier);
            else
                event = std::make_unique<QDropEvent>(at, Qt::MoveAction, c.data, Qt::LeftButton, Qt::NoModifier);
            event->setAccepted(false);
            QApplication::sendEvent(target, event.get());
            EXPECT_EQ(event->isAccepted(), c.accepted) << c.name << " " << int(type);
            if (c.accepted)
                EXPECT_EQ(event->dropAction(), Qt::MoveAction) << c.name;
        }
    }
}

TEST(DragPayloadTest, theIdAsDecimalDigitsAndBack)
{
    EXPECT_EQ(DragAndDropRoutine::payload(1234), QByteArray("1234"));
    EXPECT_EQ(DragAndDropRoutine::payload(-5), QByteArray("-5"));
    EXPECT_EQ(StickyNoteDnDMimeType, QStringLiteral("ombrix/task-board-view-dnd-data"));
    struct Case
    {
        QByteArray payload;
        qint64 id;
    };
    // A payload that is not wholly a number gives 0, so "12a" is not read as 12. Twenty nines
    // exceed the qint64 maximum of 9223372036854775807 and give 0 as well.
    for (const Case &c : {Case{"1234", 1234}, Case{"-5", -5}, Case{"12a", 0}, Case{"", 0}, Case{"99999999999999999999", 0}})
        EXPECT_EQ(DragAndDropRoutine::textMessageIdFromPayload(c.payload), c.id) << c.payload.toStdString();
}

} // namespace
