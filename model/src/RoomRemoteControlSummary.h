#pragma once

#include "prime/FlatSet.h"

#include <QMap>
#include <QObject>

class ModelEvent;

// Per sharer of a room, the users who may control that sharer's screen. A sharer without
// controllers has no entry.
class RoomRemoteControlSummary : public QObject
{
    Q_OBJECT

public:
    RoomRemoteControlSummary(qint64 roomId, QObject *parent);

    qint64 roomId() const { return m_roomId; }
    FlatSet<qint64> usersInControl(qint64 sharerUserId) const { return m_summary.value(sharerUserId); }
    bool isRemoteControlEnabled(qint64 sharerUserId, qint64 userId) const;

    // Replaces the sharer's controllers; an empty set removes the entry.
    void setRemoteControlEnabled(qint64 sharerUserId, const FlatSet<qint64> &userIds);
    // The server's word on another sharer's grants. Grants over my own screen come from my
    // own sharer only, so an event that names me as the allowing user is ignored.
    void onRemoteControlEnabledByServer(qint64 allowingUserId, const FlatSet<qint64> &userIds, qint64 myUserId);
    void clearSummary();

signals:
    void modelEvent(const ModelEvent &event);

private:
    qint64 m_roomId;
    QMap<qint64, FlatSet<qint64>> m_summary;
};
