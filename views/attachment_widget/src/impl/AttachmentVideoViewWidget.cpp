/*
 * Puts the round state control in the centre of a video's thumbnail and gives the thumbnail a
 * layout item that takes no room without a picture.
 */
#include "impl/AttachmentVideoViewWidget.h"

#include "impl/AttachmentStateWidget.h"
#include "impl/AttachmentThumbnailLayoutItem.h"
#include "impl/AttachmentThumbnailWidget.h"

#include <QVBoxLayout>

namespace attachment_widget_impl {

AttachmentVideoViewWidget::AttachmentVideoViewWidget(qint64 attachmentId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_thumbnail(new AttachmentThumbnailWidget(attachmentId, viewContext, this))
{
    // The control is a child of the thumbnail, so its parent search finds the watcher the
    // thumbnail uses.
    m_thumbnail->setCenterWidget(new AttachmentStateWidget(attachmentId, viewContext, true, m_thumbnail));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new AttachmentThumbnailLayoutItem(m_thumbnail));
}

} // namespace attachment_widget_impl
