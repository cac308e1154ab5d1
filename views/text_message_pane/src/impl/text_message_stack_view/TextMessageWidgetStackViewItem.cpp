/*
 * Builds a message's widget when its list item enters the viewport and destroys it on leaving,
 * with the last known height standing in meanwhile so the list can still be laid out. Entering
 * twice or leaving twice does nothing.
 */
#include "impl/text_message_stack_view/TextMessageWidgetStackViewItem.h"

#include "TextMessageWidget.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"
#include "impl/text_message_stack_view/TextMessageWidgetNeedsImpl.h"

#include <QWidgetItemV2>

namespace text_message_pane_impl {

TextMessageWidgetStackViewItem::TextMessageWidgetStackViewItem(qint64 textMessageId, TextMessagePaneImpl *pane,
                                                               TextMessageStackView *view)
    : PileWidgetItem(view)
    , m_textMessageId(textMessageId)
    , m_pane(pane)
{
}

TextMessageWidgetStackViewItem::~TextMessageWidgetStackViewItem()
{
    m_layoutItem.reset();
}

int TextMessageWidgetStackViewItem::heightForWidth(int width) const
{
    if (widget() && m_layoutItem) {
        m_cachedHeight = m_layoutItem->hasHeightForWidth() ? m_layoutItem->heightForWidth(width)
                                                           : m_layoutItem->sizeHint().height();
    }
    if (m_cachedHeight == -1)
        m_cachedHeight = 100;
    return m_cachedHeight;
}

void TextMessageWidgetStackViewItem::onViewportEnter()
{
    if (widget())
        return;
    // The needs must exist before the widget that takes them, so they start without a parent and
    // are then handed to the widget, which deletes them with itself.
    auto *needs = new TextMessageWidgetNeedsImpl(m_pane, m_textMessageId, nullptr);
    TextMessageWidget *messageWidget = TextMessageWidget::createImpl(needs, pileWidget()->viewport());
    setWidget(messageWidget);
    needs->setParent(messageWidget);
    QSizePolicy policy = messageWidget->sizePolicy();
    // Without this a hidden widget's layout item would count as empty and report no height.
    policy.setRetainSizeWhenHidden(true);
    messageWidget->setSizePolicy(policy);
    m_layoutItem = std::make_unique<QWidgetItemV2>(messageWidget);
}

void TextMessageWidgetStackViewItem::onViewportLeave()
{
    if (!widget())
        return;
    m_layoutItem.reset();
    delete widget();
}

} // namespace text_message_pane_impl
