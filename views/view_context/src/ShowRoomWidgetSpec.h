#pragma once

#include "OpenDiscussionPosition.h"

#include <QMetaType>
#include <QString>

#include <limits>

// A request to show a room, optionally scrolled to a message or one of its attachments,
// editing the message, opening its discussion or shaking the window that shows it.
class ShowRoomWidgetSpec
{
public:
    ShowRoomWidgetSpec() = default;
    explicit ShowRoomWidgetSpec(qint64 roomId) : m_roomId(roomId) {}

    QString toString() const;

    friend bool operator==(const ShowRoomWidgetSpec &, const ShowRoomWidgetSpec &) = default;

    qint64 m_roomId = -1;
    qint64 m_textMessageIdToScrollTo = -1;
    qint64 m_attachmentIdToScrollTo = -1;
    int m_textMessageToScrollToVerticalMargin = std::numeric_limits<int>::min();
    int m_textMessageTextPosition = -1;
    bool m_isTextMessageEditRequired = false;
    bool m_isWindowShakeRequired = false;
    bool m_isTextMessageToScrollToVerticalMarginFixed = false;
    bool m_isOpenDiscussionIfPossibleRequired = false;
    OpenDiscussionPosition m_positionToOpenDiscussionAt = OpenDiscussionPosition::Unchanged;
};

Q_DECLARE_METATYPE(ShowRoomWidgetSpec)
