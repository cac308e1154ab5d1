#pragma once

#include <QColor>
#include <QImage>
#include <QSlider>

namespace screen_sharing_gui_impl {

// A horizontal slider over the hues 0 to 359, its groove painted with the hues.
class HueSlider : public QSlider
{
    Q_OBJECT

public:
    explicit HueSlider(QWidget *parent);

    void setColor(const QColor &color);
    // The fully saturated, full-value colour of the hue.
    QColor color() const;
    int hueValue() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_pattern;
};

} // namespace screen_sharing_gui_impl
