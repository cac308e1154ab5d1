/*
 * Declares a widget that owns the zoom percentage itself but leaves the font family to its picker,
 * with one changed() signal for both.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class FontPickerWidget;
class MButton;
class QSlider;

// A zoom percentage on a slider over typical values and a font family picker.
class ZoomAndFontWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZoomAndFontWidget(QWidget *parent = nullptr);

    QString fontFamily() const;
    void setFontFamily(const QString &family);
    void setMonospacedFontsOnly(bool only);
    void setDefaultFontFamily(const QString &family);
    // Bounds the value to the table's range, 75 to 250, but does not snap it: 130 is kept as 130.
    void setZoomPercent(int percent);
    int zoomPercent() const { return m_zoomPercent; }

    // The slider's value is an index into these values.
    static const FlatSet<int> &typicalZoomValuesInPercent();

    QSlider *zoomSlider() const { return m_slider; }
    MButton *defaultButton() const { return m_defaultButton; }
    FontPickerWidget *fontPicker() const { return m_picker; }

signals:
    void changed();

private slots:
    void onZoomSliderValueChanged();
    void onDefaultButtonClicked();
    void onFontComboBoxCurrentFontChanged();

private:
    void adjustControls();

    QString m_defaultFontFamily;
    // Exact zoom, which may lie between two slider positions.
    int m_zoomPercent = 100;
    QSlider *m_slider;
    MButton *m_defaultButton;
    FontPickerWidget *m_picker;
};
