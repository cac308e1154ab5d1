/*
 * Implements the pointer event, sent as viewer id, position and held buttons and read back in that
 * order. Decoding accepts any position; RemoteInputHandler compares it with the shared area later.
 */
#include "screen_remote_control/RemoteViewerMouseEvent.h"

#include "screen_remote_control/impl/FlagKeys.h"

#include <QDebug>

RemoteViewerMouseEvent::RemoteViewerMouseEvent(qint64 viewerId, const QPoint &mousePos, Qt::MouseButtons buttons)
    : RemoteViewerInputEvent(MouseEventType)
    , m_viewerId(viewerId)
    , m_mousePos(mousePos)
    , m_buttons(buttons)
{
}

ArgList RemoteViewerMouseEvent::toArgs() const
{
    ArgList args;
    args.appendInt64(m_viewerId);
    args.appendPoint(m_mousePos);
    // The button flags travel unsigned and are cast back to int in createFromArgs, so both sides
    // must keep the same width and signedness.
    args.appendUInt32(quint32(m_buttons.toInt()));
    return args;
}

QString RemoteViewerMouseEvent::toString() const
{
    return QStringLiteral("RemoteViewerMouseEvent[viewerId=%1,mousePos=(%2,%3),buttons=%4]")
        .arg(m_viewerId)
        .arg(m_mousePos.x())
        .arg(m_mousePos.y())
        .arg(screen_remote_control_impl::mouseButtonKeys(m_buttons.toInt()));
}

RemoteViewerMouseEvent *RemoteViewerMouseEvent::createFromArgs(const ArgList &args)
{
    long long viewerId = 0;
    QPoint mousePos;
    unsigned int buttons = 0;
    // The event is built only if all three elements can be read, so the defaults above never reach
    // it.
    if (!args.getInt64(0, &viewerId) || !args.getPoint(1, &mousePos) || !args.getUInt32(2, &buttons)) {
        qCritical() << "Wrong args:" << args.toString();
        return nullptr;
    }
    return new RemoteViewerMouseEvent(viewerId, mousePos, Qt::MouseButtons::fromInt(int(buttons)));
}
