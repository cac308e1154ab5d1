/*
 * Converts viewer events to bytes and back, and to text for debug output. The first byte selects
 * the event class; the rest is an ArgList whose layout that class defines in toArgs and
 * createFromArgs. Decoding checks for empty data, then the type, then the list, before the class
 * reads its fields.
 */
#include "screen_remote_control/RemoteViewerInputEvent.h"

#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_remote_control/RemoteViewerWheelEvent.h"

#include <QDebug>

RemoteViewerInputEvent::~RemoteViewerInputEvent() = default;

QByteArray RemoteViewerInputEvent::toByteArray() const
{
    QByteArray bytes;
    bytes.append(char(m_type));
    bytes.append(toArgs().data());
    return bytes;
}

RemoteViewerInputEvent *RemoteViewerInputEvent::createFromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        qCritical() << "No data";
        return nullptr;
    }
    // Without the unsigned cast, a byte of 0xFF could be logged as -1 instead of 255 where char is
    // signed.
    const int type = static_cast<unsigned char>(bytes.at(0));
    // Rejecting unknown types here means the default branch of the switch below can only be a
    // mouse event. A new type has to be added in both places.
    if (type != MouseEventType && type != KeyboardEventType && type != WheelEventType) {
        qCritical() << "Unknown RemoteViewerInputEvent type:" << type;
        return nullptr;
    }
    ArgList args;
    if (!ArgList::fromByteArray(bytes.mid(1), &args)) {
        qCritical() << "Bad data";
        return nullptr;
    }
    switch (type) {
    case KeyboardEventType:
        return RemoteViewerKeyboardEvent::createFromArgs(args);
    case WheelEventType:
        return RemoteViewerWheelEvent::createFromArgs(args);
    default:
        return RemoteViewerMouseEvent::createFromArgs(args);
    }
}

QString RemoteViewerInputEvent::typeName(int type)
{
    switch (type) {
    case MouseEventType:
        return QStringLiteral("MouseEventType");
    case KeyboardEventType:
        return QStringLiteral("KeyboardEventType");
    case WheelEventType:
        return QStringLiteral("WheelEventType");
    // Takes any int, so a value outside the enum still gets a name: 9 gives "UnknownType(9)".
    default:
        return QStringLiteral("UnknownType(%1)").arg(type);
    }
}

QDebug operator<<(QDebug debug, const RemoteViewerInputEvent &event)
{
    // The saver restores the caller's stream settings on return, so noquote affects this one
    // output only.
    QDebugStateSaver saver(debug);
    debug.noquote() << event.toString();
    return debug;
}

QDebug operator<<(QDebug debug, RemoteViewerInputEvent::Type type)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << RemoteViewerInputEvent::typeName(type);
    return debug;
}
