/*
 * Creates the concrete action set behind the abstract interface, so callers need not include its
 * class.
 */
#include "AttachmentActions.h"

#include "impl/AttachmentActionsImpl.h"

AttachmentActions::AttachmentActions(QObject *parent) : QObject(parent)
{
}

AttachmentActions *AttachmentActions::createImpl(qint64 attachmentId, ViewContext *viewContext, QObject *parent)
{
    return new attachment_actions_impl::AttachmentActionsImpl(attachmentId, viewContext, parent);
}
