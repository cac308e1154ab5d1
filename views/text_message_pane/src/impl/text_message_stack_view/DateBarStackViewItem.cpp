/*
 * Holds a day's place in the message list and builds the date bar widget only when the item enters
 * the viewport without one, so days never scrolled to cost no widget.
 */
#include "impl/text_message_stack_view/DateBarStackViewItem.h"

#include "impl/text_message_stack_view/DateBar.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"

namespace text_message_pane_impl {

DateBarStackViewItem::DateBarStackViewItem(const QDate &date, TextMessageStackView *view)
    : PileWidgetItem(view)
    , m_date(date)
{
}

DateBarStackViewItem::~DateBarStackViewItem() = default;

void DateBarStackViewItem::onViewportEnter()
{
    if (!widget())
        setWidget(new DateBar(m_date, pileWidget()->viewport()));
}

} // namespace text_message_pane_impl
