/*
 * Runs both ends of dragging a note between columns. As an event filter on its pile it decides
 * which drags may drop there; as the receiver of a note's drag signal it builds the picture and
 * the data and runs the drag. The source pile's routine, not the target's, then sends the status
 * request, with the status taken from the pile under the drop.
 */
#include "impl/column_rack/DragAndDropRoutine.h"

#include "Network.h"
#include "ViewContext.h"
#include "impl/column_rack/StickyNotePile.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteWidget.h"
#include "text_message/update/SetIssueStatusRequest.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <cmath>

namespace task_board_view_impl {

const QString StickyNoteDnDMimeType = QStringLiteral("ombrix/task-board-view-dnd-data");

DragAndDropRoutine::DragAndDropRoutine(StickyNotePile *pile)
    : QObject(pile)
    , m_pile(pile)
{
    // Without this Qt delivers no drag events to the pile, and the filter would have nothing to
    // decide.
    pile->setAcceptDrops(true);
    pile->installEventFilter(this);
}

QByteArray DragAndDropRoutine::payload(qint64 textMessageId)
{
    return QByteArray::number(textMessageId);
}

qint64 DragAndDropRoutine::textMessageIdFromPayload(const QByteArray &payload)
{
    bool ok = false;
    const qint64 id = QString::fromUtf8(payload).toLongLong(&ok);
    return ok ? id : 0;
}

bool DragAndDropRoutine::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // One cast serves all three, since the enter and move events derive from QDropEvent.
        auto *dropEvent = static_cast<QDropEvent *>(event);
        if (dropEvent->mimeData() && dropEvent->mimeData()->hasFormat(StickyNoteDnDMimeType)) {
            // Back on its own pile the note has nowhere to go: the action becomes IgnoreAction,
            // which onDragStarted takes as no drop. The test works because the drag is created
            // with the pile as its source.
            if (dropEvent->source() == m_pile)
                dropEvent->setDropAction(Qt::IgnoreAction);
            else
                dropEvent->setDropAction(dropEvent->proposedAction());
            dropEvent->accept();
        } else {
            dropEvent->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        event->accept();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void DragAndDropRoutine::onDragStarted(qint64 textMessageId, const QPoint &hotSpot)
{
    StickyNoteWidget *note = m_pile->findStickyNoteWidgetByTextMessageId(textMessageId);
    if (!note) {
        qCritical().noquote() << "StickyNoteWidget not found by textMessageId=" + QString::number(textMessageId);
        return;
    }
    const qreal ratio = note->devicePixelRatioF();
    // The pixmap is sized in device pixels: a note of 200 x 120 at ratio 1.5 gets 300 x 180, so
    // the picture stays sharp.
    QPixmap pixmap(int(std::lround(note->width() * ratio)), int(std::lround(note->height() * ratio)));
    pixmap.setDevicePixelRatio(m_pile->devicePixelRatioF());
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&pixmap);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        note->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        // DestinationIn keeps the painted colours and scales their alpha by 192/255, about 75
        // percent: an opaque pixel ends at alpha 192, a transparent one stays at 0.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(pixmap.rect(), QColor(0, 0, 0, 192));
    }

    auto *mimeData = new QMimeData;
    mimeData->setData(StickyNoteDnDMimeType, payload(textMessageId));
    QPointer<QDrag> drag = new QDrag(m_pile);
    drag->setPixmap(pixmap);
    drag->setHotSpot(hotSpot);
    drag->setMimeData(mimeData);

    // exec() runs an event loop of its own, in which a refresh may delete the note or the whole
    // column with this routine and the drag. Both are therefore watched by QPointer, and the note
    // is not touched after this point.
    QPointer<DragAndDropRoutine> self(this);
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    if (self && drag && result != Qt::IgnoreAction)
        onDragFinished(drag);
    // Does nothing if the drag is already gone.
    delete drag.data();
}

void DragAndDropRoutine::onDragFinished(QDrag *drag)
{
    // The target is null or another kind of widget when the drop landed outside the piles; then no
    // request is sent.
    auto *target = qobject_cast<StickyNotePile *>(drag->target());
    if (!target || target == drag->source())
        return;
    const qint64 textMessageId = textMessageIdFromPayload(drag->mimeData()->data(StickyNoteDnDMimeType));
    const client_server_protocol::SetIssueStatusRequest request(client_server_protocol::Request::nextRequestId(),
                                                                textMessageId, target->issueStatus());
    m_pile->viewContext()->network()->sendUserTriggeredRequest(request, this);
}

} // namespace task_board_view_impl
