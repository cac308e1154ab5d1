#pragma once

#include <QWidgetItem>

namespace attachment_widget_impl {

// Lays out a thumbnail widget so that it takes no room while it has no picture.
class AttachmentThumbnailLayoutItem : public QWidgetItem
{
public:
    explicit AttachmentThumbnailLayoutItem(QWidget *widget);

    bool isEmpty() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
};

} // namespace attachment_widget_impl
