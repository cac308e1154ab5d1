/*
 * Fills in the colours and measures for one message bubble. init starts from the blank state left
 * by reset, sets the measures and text colours shared by all message types, then lets the message
 * type override them: issues take a fill by status, meetings have fixed colours, and other
 * messages take a fill by sender. A field that a branch leaves alone keeps its shared or blank
 * value, so the order of these steps matters. The results are plain values with no link back to
 * the message or palette, so init has to run again when either changes.
 */
#include "impl/bubble_widget/TextMessageBubbleStyle.h"

#include "IssueStatus.h"
#include "Resources.h"
#include "TextMessageProperties.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"
#include "palette/MPalette.h"

#include <QWidget>

#include <array>

namespace text_message_widget_impl {

namespace {

struct IssueColors
{
    IssueStatus::Value status;
    // Plain RGB without alpha: QColor built from a QRgb ignores the top byte and is opaque.
    QRgb light;
    QRgb dark;
};

// Backlog first: it also stands for any value that is not a known status.
constexpr std::array<IssueColors, 6> IssueBubbleColors{{
    {IssueStatus::Backlog, 0xCAD2D6, 0x595F6A},
    {IssueStatus::ToDo, 0xFFF29D, 0x646435},
    {IssueStatus::InProgress, 0xFED889, 0x645435},
    {IssueStatus::ToVerify, 0xD8F0B1, 0x466437},
    {IssueStatus::Done, 0xD3DBC6, 0x596450},
    {IssueStatus::Declined, 0xCFCAD6, 0x433846},
}};

QColor issueBubbleColor(const IssueStatus &status, bool isDark)
{
    for (const IssueColors &colors : IssueBubbleColors) {
        if (colors.status == status.value())
            return QColor(isDark ? colors.dark : colors.light);
    }
    // No row matched, so the Backlog row serves as the fallback; it has to stay at index 0 of the
    // table.
    return QColor(isDark ? IssueBubbleColors[0].dark : IssueBubbleColors[0].light);
}

} // namespace

TextMessageBubbleStyle::TextMessageBubbleStyle()
{
    reset();
}

void TextMessageBubbleStyle::reset()
{
    m_bubbleColor = QColor(Qt::transparent);
    m_titleBackgroundColor = QColor(Qt::transparent);
    m_toolBarBackgroundColor = QColor(Qt::transparent);
    m_borderColor = QColor(Qt::transparent);
    m_priorityColor = QColor(Qt::transparent);
    m_titleTextColor = QColor(Qt::black);
    m_bodyTextColor = QColor(Qt::black);
    m_cornerRadius = 0;
    m_borderWidth = 0;
    m_shadowWidth = 0;
    m_tailWidth = 0;
    m_tailHeight = 0;
    m_focusWidth = 0;
    m_priorityStripeWidth = 0;
}

void TextMessageBubbleStyle::init(const TextMessageWidgetNeeds *needs, const QWidget *bubble)
{
    // Clears what an earlier init set. Without it a bubble that turns from an issue into an
    // ordinary message would keep its border and title band, since the default branch does not
    // touch them.
    reset();
    const TextMessage message = Util::textMessage(needs);
    const bool isMy = Util::isMyMessage(needs);
    const MPalette *palette = MPalette::instance(bubble);
    const bool isDark = palette->isDark();
    const DpiInfo dpiInfo(bubble);

    QColor textColor = palette->text(0);
    // Slightly translucent text (200 of 255), so that some of the bubble's fill shows through.
    textColor.setAlpha(200);
    m_titleTextColor = textColor;
    m_bodyTextColor = textColor;

    m_shadowWidth = dpiInfo.dipToLogicalX(2.0);
    m_tailWidth = dpiInfo.dipToLogicalX(5.0);
    m_tailHeight = dpiInfo.dipToLogicalY(5.0);
    m_focusWidth = dpiInfo.dipToLogicalX(2.0);
    m_priorityStripeWidth = dpiInfo.dipToLogicalX(5);
    m_cornerRadius = dpiInfo.dipToLogicalX(8);

    const TextMessagePriority priority = message.properties().priority();
    // Normal priority keeps the transparent colour from reset, although the stripe width is set
    // for any priority.
    if (priority != TextMessagePriority::Normal)
        m_priorityColor = text_message_view_kit::Resources::textMessagePriorityColor(priority);

    switch (message.textMessageType().value()) {
    case TextMessageType::Issue: {
        const IssueStatus status = message.properties().issueStatus();
        m_bubbleColor = issueBubbleColor(status, isDark);
        const QColor band = m_bubbleColor.darker(isDark ? 120 : 110);
        m_borderColor = band;
        m_titleBackgroundColor = band;
        m_toolBarBackgroundColor = band;
        if (isDark) {
            m_titleTextColor = QColor(0xC8C8C8);
        } else {
            const bool isActive = status == IssueStatus::ToDo || status == IssueStatus::InProgress
                || status == IssueStatus::ToVerify;
            // In the light scheme the three active statuses keep the translucent palette text set
            // above; Backlog, Done, Declined and unknown ones are greyed.
            if (!isActive)
                m_titleTextColor = QColor(0x606060);
        }
        m_bodyTextColor = m_titleTextColor;
        m_borderWidth = dpiInfo.dipToLogicalX(1.0);
        break;
    }
    case TextMessageType::Meeting:
        m_bubbleColor = QColor(isDark ? 0x375B5A : 0xE0EAF1);
        m_borderColor = isDark ? m_bubbleColor.darker(120) : QColor(0x2F4460);
        m_titleBackgroundColor = m_borderColor;
        m_toolBarBackgroundColor = m_borderColor;
        m_titleTextColor = QColor(isDark ? 0xC8C8C8 : 0xFFFFFF);
        m_bodyTextColor = QColor(isDark ? 0xC8C8C8 : 0x000000);
        m_borderWidth = dpiInfo.dipToLogicalX(1.0);
        break;
    default:
        if (isMy)
            m_bubbleColor = QColor(isDark ? 0x2B5278 : 0xEFFDDE);
        else
            m_bubbleColor = QColor(isDark ? 0x202F40 : 0xFFFFFF);
        break;
    }
}

} // namespace text_message_widget_impl
