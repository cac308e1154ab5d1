#pragma once

#include "EntityType.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class EngineEvent;
class EntityAccents;
class ViewContext;

namespace task_board_view_impl {

// One issue on the board: the room line, a row with the creator's picture, the type,
// status and priority buttons and the assignees, and the plain text cut to whole lines.
// Its children are built when it is first shown or painted; the message is read from the
// engine on every paint.
class StickyNoteWidget : public QWidget
{
    Q_OBJECT

public:
    StickyNoteWidget(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);
    ~StickyNoteWidget() override;

    qint64 textMessageId() const { return m_textMessageId; }
    bool isInitialized() const;
    // The area of the message text: under the children, whole lines only.
    QRect textRect() const;

signals:
    // A permitted drag begins at the press position.
    void dragStarted(qint64 textMessageId, const QPoint &mousePressPos);

protected:
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onDragStarted(const QPoint &mousePressPos);
    void onEngineEvent(const EngineEvent &event);
    void onEntityAccentChanged(EntityType entityType, qint64 entityId);

private:
    void ensureInitialized();
    void ensureInitializedLater();

    qint64 m_textMessageId;
    ViewContext *m_viewContext;
    bool m_isInitializationPending = false;
    QPointer<EntityAccents> m_entityAccents;
};

} // namespace task_board_view_impl
