#include "impl/RoomPlaceholderPictureWidget.h"

#include "PlaceholderDrawer.h"
#include "image/PainterUtil.h"

namespace room_picture_widget_impl {

RoomPlaceholderPictureWidget::RoomPlaceholderPictureWidget(QWidget *parent)
    : QWidget(parent)
{
}

void RoomPlaceholderPictureWidget::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    QImage image = PlaceholderDrawer::draw(QString(), QSize(qRound(width() * ratio), qRound(height() * ratio)));
    image.setDevicePixelRatio(ratio);
    PainterUtil::drawImageInCenter(image, this);
}

} // namespace room_picture_widget_impl
