#pragma once

#include "RoomType.h"

#include <QWidget>

namespace select_rooms_widget_impl {

// The heading of a room type in the table: "Private" or "Public".
class RoomTypeLabelWidget : public QWidget
{
    Q_OBJECT

public:
    RoomTypeLabelWidget(RoomType roomType, QWidget *parent);
};

} // namespace select_rooms_widget_impl
