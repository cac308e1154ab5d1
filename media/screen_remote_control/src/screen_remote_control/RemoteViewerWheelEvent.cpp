/*
 * Implements the wheel event, which carries a viewer id and two angle deltas through an argument
 * list and back.
 */
#include "screen_remote_control/RemoteViewerWheelEvent.h"

#include <QDebug>

RemoteViewerWheelEvent::RemoteViewerWheelEvent(qint64 viewerId, int verticalAngleDelta, int horizontalAngleDelta)
    : RemoteViewerInputEvent(WheelEventType)
    , m_viewerId(viewerId)
    , m_verticalAngleDelta(verticalAngleDelta)
    , m_horizontalAngleDelta(horizontalAngleDelta)
{
}

ArgList RemoteViewerWheelEvent::toArgs() const
{
    ArgList args;
    args.appendInt64(m_viewerId);
    // Vertical goes before horizontal. Both are 32-bit integers, so swapping them on one side
    // would pass the type checks and scroll along the wrong axis.
    args.appendInt32(m_verticalAngleDelta);
    args.appendInt32(m_horizontalAngleDelta);
    return args;
}

QString RemoteViewerWheelEvent::toString() const
{
    return QStringLiteral("RemoteViewerWheelEvent[viewerId=%1,verticalAngleDelta=(%2,horizontalAngleDelta=%3]")
        .arg(m_viewerId)
        .arg(m_verticalAngleDelta)
        .arg(m_horizontalAngleDelta);
}

RemoteViewerWheelEvent *RemoteViewerWheelEvent::createFromArgs(const ArgList &args)
{
    long long viewerId = 0;
    int vertical = 0;
    int horizontal = 0;
    // One unreadable element rejects the whole event, so a delta of 0 comes from the sender and
    // never from a default.
    if (!args.getInt64(0, &viewerId) || !args.getInt32(1, &vertical) || !args.getInt32(2, &horizontal)) {
        qCritical() << "Wrong args:" << args.toString();
        return nullptr;
    }
    return new RemoteViewerWheelEvent(viewerId, vertical, horizontal);
}
