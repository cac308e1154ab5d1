#pragma once

#include <QColor>
#include "widgets/check/MGroupBox.h"
#include <QList>

class ColorPickerButton;
class MLabel;
class QSlider;

namespace palette_settings_impl {

// The tint, saturation and lightness of one display mode. Any change recolours the
// box's swatches and emits changed().
class DisplayModeSettingsGroupBox : public MGroupBox
{
    Q_OBJECT

public:
    DisplayModeSettingsGroupBox(bool isDarkMode, QWidget *parent);

    static QString titleText(bool isDarkMode);

    QColor tintColor() const;
    void setTintColor(const QColor &color);
    int saturation() const;
    void setSaturation(int saturation);
    int lightness() const;
    void setLightness(int lightness);

    // One picker per predefined tint, in that order.
    const QList<ColorPickerButton *> &tintPickers() const { return m_tintPickers; }
    QSlider *saturationSlider() const { return m_saturationSlider; }
    QSlider *lightnessSlider() const { return m_lightnessSlider; }

signals:
    void changed();

public slots:
    void onChanged();

private:
    void relayout();

    MLabel *m_tintCaption;
    QList<ColorPickerButton *> m_tintPickers;
    MLabel *m_saturationCaption;
    QSlider *m_saturationSlider;
    MLabel *m_lightnessCaption;
    QSlider *m_lightnessSlider;
};

} // namespace palette_settings_impl
