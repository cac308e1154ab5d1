/*
 * Ties an interactive action to one attachment id and reaches the engine and the user's id through
 * the view context's model, looking them up anew at every call.
 */
#include "impl/AttachmentAction.h"

#include "Model.h"
#include "ViewContext.h"

namespace attachment_actions_impl {

AttachmentAction::AttachmentAction(const SvgIcon &icon, const QString &text, qint64 attachmentId,
                                   ViewContext *viewContext, QObject *parent)
    : InteractiveAction(icon, text, viewContext, parent)
    , m_attachmentId(attachmentId)
{
}

Engine *AttachmentAction::engine() const
{
    return viewContext()->model()->engine();
}

qint64 AttachmentAction::myUserId() const
{
    return viewContext()->model()->myUserId();
}

} // namespace attachment_actions_impl
