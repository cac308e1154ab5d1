#pragma once

#include "screen_remote_control/RemoteViewerInputEvent.h"

#include <QPoint>

// The viewer's pointer at a position of the shared area with the buttons held after it.
class RemoteViewerMouseEvent : public RemoteViewerInputEvent
{
public:
    RemoteViewerMouseEvent(qint64 viewerId, const QPoint &mousePos, Qt::MouseButtons buttons);

    qint64 viewerId() const { return m_viewerId; }
    QPoint mousePos() const { return m_mousePos; }
    Qt::MouseButtons buttons() const { return m_buttons; }

    ArgList toArgs() const override;
    QString toString() const override;

    // Null after a critical "Wrong args:" line when an element is missing or mistyped.
    static RemoteViewerMouseEvent *createFromArgs(const ArgList &args);

private:
    qint64 m_viewerId;
    QPoint m_mousePos;
    Qt::MouseButtons m_buttons;
};
