/*
 * Renders a room request as text, field by field, through ToStringHelper.
 */
#include "ShowRoomWidgetSpec.h"

#include "prime/ToStringHelper.h"

// Fields are listed by hand, so a new one must be added here, whereas the defaulted operator==
// picks it up by itself. Unset fields are printed too: a spec made for room 5 alone shows 5 for
// the room, -1 for both scroll ids and -2147483648 for the margin.
QString ShowRoomWidgetSpec::toString() const
{
    ToStringHelper h(QStringLiteral("ShowRoomWidgetSpec"), QString());
    h.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    h.append(QStringLiteral("m_textMessageIdToScrollTo"), QString::number(m_textMessageIdToScrollTo));
    h.append(QStringLiteral("m_attachmentIdToScrollTo"), QString::number(m_attachmentIdToScrollTo));
    h.append(QStringLiteral("m_textMessageToScrollToVerticalMargin"),
             QString::number(m_textMessageToScrollToVerticalMargin));
    h.append(QStringLiteral("m_textMessageTextPosition"), QString::number(m_textMessageTextPosition));
    h.append(QStringLiteral("m_isTextMessageEditRequired"), m_isTextMessageEditRequired);
    h.append(QStringLiteral("m_isWindowShakeRequired"), m_isWindowShakeRequired);
    h.append(QStringLiteral("m_isTextMessageToScrollToVerticalMarginFixed"),
             m_isTextMessageToScrollToVerticalMarginFixed);
    h.append(QStringLiteral("m_isOpenDiscussionIfPossibleRequired"), m_isOpenDiscussionIfPossibleRequired);
    // The scoped enum does not convert implicitly, so it is cast and printed as its number, for
    // example 2 for Bottom.
    h.append(QStringLiteral("m_positionToOpenDiscussionAt"), QString::number(int(m_positionToOpenDiscussionAt)));
    return h.toString();
}
