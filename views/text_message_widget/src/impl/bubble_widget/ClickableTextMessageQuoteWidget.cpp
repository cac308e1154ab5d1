/*
 * Turns the quote into a link to its message: a click watcher covers the wrapper and its signal
 * runs onClicked, which hands the id given at construction to the view context.
 */
#include "impl/bubble_widget/ClickableTextMessageQuoteWidget.h"

#include "TextMessageQuoteWidget.h"
#include "ViewContext.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QVBoxLayout>

namespace text_message_widget_impl {

ClickableTextMessageQuoteWidget::ClickableTextMessageQuoteWidget(ViewContext *viewContext, qint64 textMessageId,
                                                                 QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_textMessageId(textMessageId)
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &ClickableTextMessageQuoteWidget::onClicked);
    m_quoteWidget = new text_message_view_kit::TextMessageQuoteWidget(m_textMessageId, m_viewContext, this);
    auto *layout = new QVBoxLayout(this);
    // Without margins the quote fills the wrapper to its edges, so the clickable area is exactly
    // the quote's area.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_quoteWidget, 1);
}

void ClickableTextMessageQuoteWidget::onClicked()
{
    m_viewContext->showTextMessageInRoom(m_textMessageId);
}

} // namespace text_message_widget_impl
