#include "TextMessageWidget.h"

#include "impl/TextMessageWidgetImpl.h"

TextMessageWidget *TextMessageWidget::createImpl(TextMessageWidgetNeeds *needs, QWidget *parent)
{
    return new text_message_widget_impl::TextMessageWidgetImpl(needs, parent);
}

TextMessageWidget::TextMessageWidget(QWidget *parent)
    : QWidget(parent)
{
}
