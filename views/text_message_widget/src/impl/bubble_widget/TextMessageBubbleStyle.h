#pragma once

#include <QColor>

class QWidget;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// The colours and measures of one bubble, by message kind, issue status, priority,
// sender and colour scheme. Measures are in logical pixels of the bubble.
class TextMessageBubbleStyle
{
public:
    TextMessageBubbleStyle();

    // Transparent colours, black texts and zero measures.
    void reset();
    void init(const TextMessageWidgetNeeds *needs, const QWidget *bubble);

    QColor m_bubbleColor;
    QColor m_titleBackgroundColor;
    QColor m_toolBarBackgroundColor;
    QColor m_borderColor;
    QColor m_titleTextColor;
    QColor m_bodyTextColor;
    QColor m_priorityColor;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    double m_shadowWidth = 0;
    double m_tailWidth = 0;
    double m_tailHeight = 0;
    double m_focusWidth = 0;
    double m_priorityStripeWidth = 0;
};

} // namespace text_message_widget_impl
