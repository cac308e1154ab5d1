/*
 * Lays the column out at its own fixed width and matching height, ignoring the rectangle it is
 * given.
 */
#include "impl/message_actions/ExpandedLayout.h"

namespace text_message_widget_impl {

ExpandedLayout::ExpandedLayout(int fixedWidth, QWidget *parent)
    : QVBoxLayout(parent)
    , m_fixedWidth(fixedWidth)
{
}

void ExpandedLayout::setFixedWidth(int width)
{
    m_fixedWidth = width;
    // Drops cached layout data, so the next layout pass uses the new width.
    invalidate();
}

void ExpandedLayout::setGeometry(const QRect &)
{
    QVBoxLayout::setGeometry(QRect(0, 0, m_fixedWidth, totalHeightForWidth(m_fixedWidth)));
}

} // namespace text_message_widget_impl
