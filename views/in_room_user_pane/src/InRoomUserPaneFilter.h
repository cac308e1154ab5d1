#pragma once

#include "prime/FlatSet.h"

#include <QtGlobal>

// Which users of a room the member pane shows; bypassed users pass whatever the mode.
class InRoomUserPaneFilter
{
public:
    enum Mode : int
    {
        All = 0,
        LoggedIn = 1,
        IntercomOn = 2,
    };

    InRoomUserPaneFilter(Mode mode, const FlatSet<qint64> &bypassedUserIds)
        : m_mode(mode)
        , m_bypassedUserIds(bypassedUserIds)
    {
    }

    Mode mode() const { return m_mode; }
    const FlatSet<qint64> &bypassedUserIds() const { return m_bypassedUserIds; }

private:
    Mode m_mode;
    FlatSet<qint64> m_bypassedUserIds;
};
