/*
 * Takes its width in device-independent units and clamps negative values to zero; a zero width
 * paints nothing.
 */
#pragma once

#include <QWidget>

namespace screen_sharing_wizard_impl {

// A thin separator line, horizontal or vertical.
class LineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LineWidget(QWidget *parent);
    LineWidget(Qt::Orientation orientation, double lineWidthInDip, QWidget *parent);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    double lineWidthInDip() const { return m_lineWidthInDip; }
    void setLineWidthInDip(double lineWidthInDip);

    QSize sizeHint() const override;
    // One thickness in both directions, so a layout may shorten the line down to a dot.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Must follow each change of orientation, because the fixed direction swaps with it.
    void updateSizePolicy();
    int thickness() const;

    Qt::Orientation m_orientation = Qt::Horizontal;
    double m_lineWidthInDip = 1.0;
};

} // namespace screen_sharing_wizard_impl
