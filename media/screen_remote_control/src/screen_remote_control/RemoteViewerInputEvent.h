#pragma once

#include "serialization/ArgList.h"

#include <QByteArray>
#include <QString>

class QDebug;

// One input of a viewer who controls a shared screen, in the sharer's coordinates. The
// byte form (toByteArray / createFromByteArray) is what viewers and sharers exchange:
// one type byte, then the ArgList of the event's fields.
class RemoteViewerInputEvent
{
public:
    enum Type : unsigned char {
        MouseEventType = 1,
        KeyboardEventType = 2,
        WheelEventType = 3,
    };

    virtual ~RemoteViewerInputEvent();

    Type type() const { return m_type; }

    virtual ArgList toArgs() const = 0;
    virtual QString toString() const = 0;

    QByteArray toByteArray() const;

    // A new event the caller owns, or null after one critical log line.
    static RemoteViewerInputEvent *createFromByteArray(const QByteArray &bytes);

    static QString typeName(int type);

protected:
    explicit RemoteViewerInputEvent(Type type) : m_type(type) {}
    RemoteViewerInputEvent(const RemoteViewerInputEvent &) = default;
    RemoteViewerInputEvent &operator=(const RemoteViewerInputEvent &) = default;

private:
    Type m_type;
};

QDebug operator<<(QDebug debug, const RemoteViewerInputEvent &event);
QDebug operator<<(QDebug debug, RemoteViewerInputEvent::Type type);

