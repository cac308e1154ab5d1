/*
 * Answers a layout's questions about a widget with empty sizes while that widget is hidden or
 * hints at no area, and passes the widget's own answers on otherwise.
 */
#include "impl/AttachmentThumbnailLayoutItem.h"

#include <QWidget>

namespace attachment_widget_impl {

AttachmentThumbnailLayoutItem::AttachmentThumbnailLayoutItem(QWidget *widget)
    : QWidgetItem(widget)
{
}

bool AttachmentThumbnailLayoutItem::isEmpty() const
{
    // A visible widget with a hint of 0 by 0 counts as empty too, so it is the arrival of a
    // picture that opens the room.
    const QSize hint = widget()->sizeHint();
    return widget()->isHidden() || hint.width() <= 0 || hint.height() <= 0;
}

QSize AttachmentThumbnailLayoutItem::sizeHint() const
{
    return isEmpty() ? QSize() : widget()->sizeHint();
}

QSize AttachmentThumbnailLayoutItem::minimumSize() const
{
    return isEmpty() ? QSize() : widget()->minimumSizeHint();
}

bool AttachmentThumbnailLayoutItem::hasHeightForWidth() const
{
    return !isEmpty() && widget()->hasHeightForWidth();
}

int AttachmentThumbnailLayoutItem::heightForWidth(int width) const
{
    return isEmpty() ? 0 : widget()->heightForWidth(width);
}

int AttachmentThumbnailLayoutItem::minimumHeightForWidth(int) const
{
    // No least height is claimed for a given width, so the layout may squeeze the picture.
    return 0;
}

} // namespace attachment_widget_impl
