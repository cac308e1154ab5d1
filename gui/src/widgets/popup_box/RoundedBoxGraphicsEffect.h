#pragma once

#include "dpi/DpiInfo.h"

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPixmap>
#include <QRegion>

// Renders its target off screen, cuts the corners round with a nine-patch mask and
// draws an optional outline; nothing outside the target's rectangle (no shadow).
class RoundedBoxGraphicsEffect : public QGraphicsEffect
{
public:
    explicit RoundedBoxGraphicsEffect(QWidget *target);

    static void drawRoundedRect(QPainter *painter, const QRectF &rect, double radius, const QColor &penColor,
                                double penWidth, const QColor &brushColor);

    virtual double borderRadiusInDip() const { return 10; }
    // Invalid: no outline.
    virtual QColor borderColor() const { return {}; }
    // In device pixels; 0 draws no outline.
    virtual double borderWidth() const { return 0; }
    virtual QColor backgroundColor() const { return QColor(0, 0, 0, 0); }

protected:
    void draw(QPainter *painter) override;
    virtual void renderTarget(QPainter *painter, const QRegion &region) const;

    void ensureSurface();
    void ensureMask();
    QRegion targetVisibleRegion() const;
    void renderSurface(const QRegion &region);
    void clearRegion(QPainter *painter, const QRegion &region);
    void applyMask(QPainter *painter) const;
    void drawBorder(QPainter *painter) const;

    QWidget *target() const { return m_target; }
    const QImage &surface() const { return m_surface; }

private:
    double radiusInLogical() const;

    QWidget *m_target;
    DpiInfo m_dpiInfo;
    QImage m_surface;
    QPixmap m_mask;
};
