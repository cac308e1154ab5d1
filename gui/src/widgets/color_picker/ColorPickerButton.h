#pragma once

#include <QColor>
#include <QPushButton>

// A round, checkable, auto-exclusive colour swatch previewing a tint after a shared
// saturation and lightness adjustment.
class ColorPickerButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorPickerButton(const QColor &color, QWidget *parent = nullptr);

    void setSaturation(int saturation);
    void setLightness(int lightness);

    // The fill of the swatch in its current state.
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_saturation = 0;
    int m_lightness = 0;
};
