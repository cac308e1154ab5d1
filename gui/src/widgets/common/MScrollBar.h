#pragma once

#include <QColor>
#include <QScrollBar>

class MouseClickWatcher;

// The thin overlay scroll bar: 8 dip thick, its handle a translucent black (white on a
// dark palette) bar that turns more opaque while the pointer is over it or drags it. Built
// with a scroll area as parent, it keeps the area's viewport as large as the whole area,
// so the bars lie over the content's edge. The application style draws it.
class MScrollBar : public QScrollBar
{
public:
    explicit MScrollBar(QWidget *parent = nullptr);
    MScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // An invalid colour makes the handle follow the palette again.
    void setHandleColor(const QColor &color);
    void setHandleOpacity(double opacity);
    const QColor &handleColor() const { return m_handleColor; }
    double handleOpacity() const { return m_handleOpacity; }

    // The pointer is over the bar, or the left button is held after a press on it.
    bool isMouseOver() const;

    // Fixes the thickness to 8 dip on the bar's current screen.
    void adjustStyling();

protected:
    void initStyleOption(QStyleOptionSlider *option) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void init();

    MouseClickWatcher *m_clickWatcher = nullptr;
    QColor m_handleColor;
    double m_handleOpacity = 0.125;
};
