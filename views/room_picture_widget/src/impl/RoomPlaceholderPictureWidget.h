#pragma once

#include <QWidget>

namespace room_picture_widget_impl {

// The placeholder picture of a room the profile does not know: a round tag in the colour
// of the empty name, without letters.
class RoomPlaceholderPictureWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RoomPlaceholderPictureWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace room_picture_widget_impl
