#pragma once

#include "svg_icon/SvgIcon.h"

#include <QColor>
#include <QImage>
#include <QWidget>

// Shows one SVG icon at the widget's size, tinting a monochrome icon with a palette text
// colour or a colour of its own, greyed out when disabled; the rendering is cached.
class SvgIconWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SvgIconWidget(const SvgIcon &icon, QWidget *parent = nullptr);
    explicit SvgIconWidget(QWidget *parent = nullptr);

    void setSvgIcon(const SvgIcon &icon);
    void setSizeHintInDip(const QSize &size);
    void setContrastLevel(int level);
    void setColor(const QColor &color);
    void setMonochrome(bool monochrome);
    void setIconAspectRatioMode(Qt::AspectRatioMode mode);
    const SvgIcon &svgIcon() const { return m_icon; }
    // The cached rendering; null until the next paint after a change.
    const QImage &cachedImage() const { return m_image; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SvgIcon m_icon;
    QSize m_sizeHintInDip{16, 16};
    QColor m_color;
    int m_contrastLevel = 0;
    Qt::AspectRatioMode m_aspectMode = Qt::IgnoreAspectRatio;
    bool m_monochrome = true;
    QImage m_image;
};
