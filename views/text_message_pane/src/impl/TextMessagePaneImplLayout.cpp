/*
 * Gives the message list the whole rectangle and places the scroll-down button at the bottom
 * right, the date at the top centre and the search results widget at the top right. The widgets
 * are fetched from the pane when needed and not held as layout items, so size queries go straight
 * to the list and the overlays never make the pane larger.
 */
#include "impl/TextMessagePaneImplLayout.h"

#include "impl/FloatingDateWidget.h"
#include "impl/RoomSearchResultsWidget.h"
#include "impl/ScrollDownPopupButton.h"
#include "impl/TextMessagePaneImpl.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"

namespace text_message_pane_impl {

TextMessagePaneImplLayout::TextMessagePaneImplLayout(TextMessagePaneImpl *pane)
    : QLayout(pane)
    , m_pane(pane)
{
}

void TextMessagePaneImplLayout::addItem(QLayoutItem *item)
{
    // A layout takes ownership of an item passed to it; this one keeps none, so the item would
    // leak if it were not deleted.
    delete item;
}

QSize TextMessagePaneImplLayout::sizeHint() const
{
    return m_pane->stackView()->sizeHint();
}

QSize TextMessagePaneImplLayout::minimumSize() const
{
    // The stack view cannot be made smaller than its minimum: the pane asks for it, so
    // that its parents do not give it less and the view reaches under its neighbours.
    return QWidgetItem(m_pane->stackView()).minimumSize();
}

void TextMessagePaneImplLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    m_pane->stackView()->setGeometry(rect);
    const QMargins padding = m_pane->utilWidgetsPadding();

    ScrollDownPopupButton *button = m_pane->scrollDownButton();
    const QSize buttonSize = button->sizeHint();
    button->resize(buttonSize);
    const QPoint shown(rect.right() + 1 - padding.right() - buttonSize.width(),
                       rect.bottom() + 1 - padding.top() - buttonSize.height());
    button->setAnimationRange(QPoint(shown.x(), m_pane->height()), shown);

    FloatingDateWidget *date = m_pane->floatingDateWidget();
    const QSize dateSize = date->sizeHint();
    const int left = rect.left() + padding.left();
    const int right = rect.right() - padding.right();
    // Centres the date between the side paddings: with a rect 400 wide from 0, paddings of 10 and
    // a date 100 wide, x is 10 + (389 - 10 - 100 + 1) / 2 = 150.
    date->setGeometry(left + (right - left - dateSize.width() + 1) / 2, rect.top() + padding.top(), dateSize.width(),
                      dateSize.height());

    RoomSearchResultsWidget *counter = m_pane->roomSearchResultsWidget();
    const QRect inner = rect.marginsRemoved(padding);
    if (inner.isEmpty()) {
        // The paddings leave no room, so the widget collapses to nothing instead of getting a
        // negative size.
        counter->setGeometry(QRect(inner.topLeft(), QSize(0, 0)));
    } else {
        const QSize hint = counter->sizeHint().boundedTo(inner.size());
        counter->setGeometry(QRect(QPoint(inner.right() + 1 - hint.width(), inner.top()), hint));
    }
}

} // namespace text_message_pane_impl
