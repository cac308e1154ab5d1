/*
 * Holds the inputs of a drawing as plain public fields, to be set before a const draw method is
 * called.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class MPalette;

// Draws one two-state figure (check box, radio button, switches) into an image.
class MCheckBoxIconDrawer
{
public:
    MCheckBoxIconDrawer();

    QImage drawCheckBox() const;
    QImage drawRadioButton() const;
    QImage drawRotarySwitch() const;
    QImage drawUpDownSwitch() const;
    QImage drawToggleSwitch() const;
    void adjustColor(QColor *color) const;
    static QColor colorForTransition(const QColor &from, const QColor &to, double progress);

    // In logical pixels; devicePixelRatio turns it into image pixels.
    QSize size{16, 16};
    double devicePixelRatio = 1.0;
    // Borrowed, and dereferenced without a null check.
    MPalette *palette;
    bool enabled = true;
    bool checked = false;
    // From 0 (off) to 1 (on); the toggle switch reads this in place of checked.
    double progress = 0.0;

private:
    QImage newImage() const;
    QColor adjusted(QColor color) const
    {
        adjustColor(&color);
        return color;
    }
};
