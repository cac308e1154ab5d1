/*
 * Keeps the concrete tile class out of the public header: callers get an AttachmentWidgetImpl
 * typed as its base.
 */
#include "AttachmentWidget.h"

#include "impl/AttachmentWidgetImpl.h"

AttachmentWidget::AttachmentWidget(QWidget *parent)
    : QWidget(parent)
{
}

AttachmentWidget *AttachmentWidget::createImpl(qint64 attachmentId, ViewContext *viewContext, QWidget *parent)
{
    return new attachment_widget_impl::AttachmentWidgetImpl(attachmentId, viewContext, parent);
}
