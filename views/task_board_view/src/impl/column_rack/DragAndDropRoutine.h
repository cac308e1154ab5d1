#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QDrag;

namespace task_board_view_impl {

class StickyNotePile;

// The MIME type of a dragged note; its data is the message id in decimal.
extern const QString StickyNoteDnDMimeType;

// Drags of the notes of one pile, and the pile as a drop target for notes of other
// columns. A drop on another column asks the server for the new status; the note moves
// when the changed issue arrives.
class DragAndDropRoutine : public QObject
{
    Q_OBJECT

public:
    explicit DragAndDropRoutine(StickyNotePile *pile);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The drag payload of an id, and the id of a payload (0 for anything but a number).
    static QByteArray payload(qint64 textMessageId);
    static qint64 textMessageIdFromPayload(const QByteArray &payload);

public slots:
    void onDragStarted(qint64 textMessageId, const QPoint &hotSpot);

private:
    void onDragFinished(QDrag *drag);

    StickyNotePile *m_pile;
};

} // namespace task_board_view_impl
