#pragma once

#include "screen_remote_control/RemoteViewerInputEvent.h"

// Wheel rotation in eighths of a degree (120 is one notch), positive away from the user.
class RemoteViewerWheelEvent : public RemoteViewerInputEvent
{
public:
    RemoteViewerWheelEvent(qint64 viewerId, int verticalAngleDelta, int horizontalAngleDelta);

    qint64 viewerId() const { return m_viewerId; }
    int verticalAngleDelta() const { return m_verticalAngleDelta; }
    int horizontalAngleDelta() const { return m_horizontalAngleDelta; }

    ArgList toArgs() const override;
    QString toString() const override;

    static RemoteViewerWheelEvent *createFromArgs(const ArgList &args);

private:
    qint64 m_viewerId;
    int m_verticalAngleDelta;
    int m_horizontalAngleDelta;
};
