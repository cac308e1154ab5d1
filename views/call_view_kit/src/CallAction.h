#pragma once

#include "InteractiveAction.h"

// Starts a call in a room: without a user ("New Call") it opens the room's call wizard,
// with one ("Call Now") it dials that user at once. Stays visible, disabled, while calling
// is not allowed.
class CallAction : public InteractiveAction
{
    Q_OBJECT

public:
    CallAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);
    CallAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

    void onTriggered() override;

private:
    qint64 m_userId;
    qint64 m_roomId;
};
