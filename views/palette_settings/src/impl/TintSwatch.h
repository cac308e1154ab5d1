#pragma once

#include <QAbstractButton>
#include <QColor>

namespace palette_settings_impl {

// A round, checkable swatch of one tint, drawn as the palette would use it with the
// box's saturation and lightness. Swatches under one parent exclude each other.
class TintSwatch : public QAbstractButton
{
public:
    TintSwatch(const QColor &color, QWidget *parent);

    const QColor &color() const { return m_color; }
    void setSaturation(int saturation);
    void setLightness(int lightness);
    QColor displayedColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_saturation = 0;
    int m_lightness = 0;
};

} // namespace palette_settings_impl
