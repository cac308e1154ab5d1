/*
 * Creates the concrete message widget behind the abstract TextMessageWidget.
 */
#include "TextMessageWidget.h"

#include "TextMessageWidgetNeeds.h"
#include "impl/TextMessageWidgetImpl.h"
#include "impl/TextMessageWidgetPopupsImpl.h"

TextMessageWidget *TextMessageWidget::createImpl(TextMessageWidgetNeeds *needs, QWidget *parent)
{
    // Comes first, so the popups of this view context are installed before the widget exists.
    text_message_widget_impl::TextMessageWidgetPopupsImpl::ensureInstalled(needs->viewContext());
    return new text_message_widget_impl::TextMessageWidgetImpl(needs, parent);
}

TextMessageWidget::TextMessageWidget(QWidget *parent)
    : QWidget(parent)
{
}
