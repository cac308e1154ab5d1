/*
 * Stores the position and opens the menu from a zero-delay timer, which is dropped if the menu is
 * deleted before it fires.
 */
#include "widgets/mmenu/ContextMenuBase.h"

#include <QCursor>
#include <QTimer>

ContextMenuBase::ContextMenuBase(QWidget *parent)
    : QMenu(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void ContextMenuBase::popup()
{
    popup(QCursor::pos());
}

void ContextMenuBase::popup(const QPoint &globalPos)
{
    m_popupPos = globalPos;
    QTimer::singleShot(0, this, &ContextMenuBase::popupByTimer);
}

void ContextMenuBase::popupByTimer()
{
    QMenu::popup(m_popupPos);
}
