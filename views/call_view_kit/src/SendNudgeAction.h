#pragma once

#include "InteractiveAction.h"

class ModelEvent;

// Nudges a user of a room. Hidden while nudging is not allowed, disabled while the user
// is offline.
class SendNudgeAction : public InteractiveAction
{
    Q_OBJECT

public:
    SendNudgeAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

    void refresh() override;
    void onTriggered() override;

private:
    void onModelEvent(const ModelEvent &event);
    bool isUserOffline() const;

    qint64 m_userId;
    qint64 m_roomId;
};
