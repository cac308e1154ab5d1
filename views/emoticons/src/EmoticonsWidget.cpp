/*
 * Creates the concrete picker, so that callers depend on the abstract class alone.
 */
#include "EmoticonsWidget.h"

#include "impl/EmoticonsWidgetImpl.h"

EmoticonsWidget::EmoticonsWidget(QWidget *parent)
    : QFrame(parent)
{
}

EmoticonsWidget *EmoticonsWidget::createInstance(QWidget *parent)
{
    return new emoticons_impl::EmoticonsWidgetImpl(parent);
}
