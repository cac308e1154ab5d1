/*
 * Describes one place in the navigation history as a plain value that can be copied and compared.
 * The two factory functions differ only in the parent message id, which tells a room view from a
 * discussion view.
 */
#pragma once

#include <QtGlobal>

// A room or discussion that the main window showed, with the message at the top of the
// view and its offset.
class NavigationHistoryRoomEntry
{
public:
    NavigationHistoryRoomEntry() = default; // the null entry
    NavigationHistoryRoomEntry(qint64 roomId, qint64 textMessageId, qint64 parentTextMessageId, int verticalMargin)
        : m_isNull(false)
        , m_roomId(roomId)
        , m_textMessageId(textMessageId)
        , m_parentTextMessageId(parentTextMessageId)
        , m_verticalMargin(verticalMargin)
    {
    }

    static NavigationHistoryRoomEntry createForRoom(qint64 roomId, qint64 textMessageId, int verticalMargin)
    {
        // 0 as the parent id marks the room's own view; -1 is the value in the null entry.
        return NavigationHistoryRoomEntry(roomId, textMessageId, 0, verticalMargin);
    }
    static NavigationHistoryRoomEntry createForRoomDiscussion(qint64 roomId, qint64 textMessageId,
                                                              qint64 parentTextMessageId, int verticalMargin)
    {
        return NavigationHistoryRoomEntry(roomId, textMessageId, parentTextMessageId, verticalMargin);
    }

    bool isNull() const { return m_isNull; }
    qint64 roomId() const { return m_roomId; }
    qint64 textMessageId() const { return m_textMessageId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    int verticalMargin() const { return m_verticalMargin; }

    friend bool operator==(const NavigationHistoryRoomEntry &a, const NavigationHistoryRoomEntry &b)
    {
        // The margin counts too: the same room and message at offsets 10 and 20 are two different
        // entries.
        return a.m_isNull == b.m_isNull && a.m_roomId == b.m_roomId && a.m_textMessageId == b.m_textMessageId
            && a.m_parentTextMessageId == b.m_parentTextMessageId && a.m_verticalMargin == b.m_verticalMargin;
    }
    friend bool operator!=(const NavigationHistoryRoomEntry &a, const NavigationHistoryRoomEntry &b)
    {
        return !(a == b);
    }

private:
    // Only the constructor with arguments clears this flag, whatever ids it is given, so test
    // isNull() rather than an id of -1.
    bool m_isNull = true;
    qint64 m_roomId = -1;
    qint64 m_textMessageId = -1;
    qint64 m_parentTextMessageId = -1;
    int m_verticalMargin = -1;
};
