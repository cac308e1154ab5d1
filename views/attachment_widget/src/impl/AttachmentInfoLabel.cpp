/*
 * Copies the watcher's display text into an elided label, at the start and on each state change.
 */
#include "impl/AttachmentInfoLabel.h"

#include "impl/AttachmentStateWatcher.h"

namespace attachment_widget_impl {

AttachmentInfoLabel::AttachmentInfoLabel(qint64 attachmentId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_watcher(AttachmentStateWatcher::findInParentChainOrCreate(this, attachmentId, viewContext))
{
    setTextElidingEnabled(true);
    connect(m_watcher, &AttachmentStateWatcher::stateChanged, this, &AttachmentInfoLabel::onAttachmentStateChanged);
    // Fills the label at once, as the watcher signals only later changes.
    onAttachmentStateChanged();
}

void AttachmentInfoLabel::onAttachmentStateChanged()
{
    setText(m_watcher->displayState());
}

} // namespace attachment_widget_impl
