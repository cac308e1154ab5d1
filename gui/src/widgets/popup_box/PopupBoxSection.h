#pragma once

#include <QWidget>

// A card of rows inside a popup box: palette background, rounded outlined corners.
class PopupBoxSection : public QWidget
{
public:
    explicit PopupBoxSection(QWidget *parent);

    // The section background of a palette.
    static QColor backgroundColor(const QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
};
