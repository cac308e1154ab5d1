/*
 * Shows the name of a room type as a heading.
 */
#include "impl/RoomTypeLabelWidget.h"

#include "widgets/label/MLabel.h"

#include <QVBoxLayout>

namespace select_rooms_widget_impl {

RoomTypeLabelWidget::RoomTypeLabelWidget(RoomType roomType, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    const QMargins margins = layout->contentsMargins();
    // Only the side margins go, so the heading starts at the row's edge; the style's top and
    // bottom margins still set it apart.
    layout->setContentsMargins(0, margins.top(), 0, margins.bottom());
    layout->addWidget(new TitleLabel(1, roomType.name(), this));
}

} // namespace select_rooms_widget_impl
