#pragma once

#include "UserSet.h"
#include "UsersToRoomsChart.h"

class Engine;

// The users-to-rooms chart of a target user: the master chart narrowed to the target's
// rooms and the users met there, or the slave chart of everything a replica holds.
class UsersToRoomsChartBuilder
{
public:
    UsersToRoomsChartBuilder(qint64 targetUserId, Engine *engine)
        : m_targetUserId(targetUserId)
        , m_engine(engine)
    {
    }

    UsersToRoomsChart buildMasterChart() const { return build(true); }
    UsersToRoomsChart buildSlaveChart() const { return build(false); }

private:
    UserSet users(bool isMaster) const;
    UsersToRoomsChart build(bool isMaster) const;

    qint64 m_targetUserId;
    Engine *m_engine;
};
