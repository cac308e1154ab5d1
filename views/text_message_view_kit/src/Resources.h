#pragma once

#include "svg_icon/SvgIcon.h"

#include <QColor>

class IssueStatus;
class IssueType;
class TextMarkupType;
class TextMessagePriority;
class TextMessageType;

// Registers the kit's compiled resources (":/text_message_view_kit/"); repeating it is harmless.
void text_message_view_kit_initResources();

namespace text_message_view_kit {

// The kit's icons by the value they stand for, loaded once: issue types and statuses,
// priorities (in their priority colours), message and markup types, and the meeting time
// and assign icons. A value outside its table is logged and gets its group's first icon.
class Resources
{
public:
    static const Resources &global();

    const SvgIcon &issueTypeIcon(const IssueType &issueType) const;
    const SvgIcon &issueStatusIcon(const IssueStatus &issueStatus) const;
    const SvgIcon &textMessagePriorityIcon(const TextMessagePriority &textMessagePriority) const;
    const SvgIcon &textMessageTypeIcon(const TextMessageType &textMessageType) const;
    const SvgIcon &textMarkupTypeIcon(const TextMarkupType &textMarkupType) const;

    // Grey #808080, logged, for a value outside the table.
    static const QColor &textMessagePriorityColor(const TextMessagePriority &textMessagePriority);
    // Every "#000000" of the icon's document becomes the colour.
    static void colorize(SvgIcon *icon, const QColor &color);

    SvgIcon m_meetingDateTimeDurationIcon;
    SvgIcon m_assignIcon;

private:
    Resources();

    SvgIcon m_issueTypeIcons[7];
    SvgIcon m_issueStatusIcons[6];
    SvgIcon m_textMessagePriorityIcons[6];
    SvgIcon m_textMessageTypeIcons[3];
    SvgIcon m_textMarkupTypeIcons[5];
};

} // namespace text_message_view_kit
