#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QImage;
class QPaintDevice;
class QPixmap;

// The resolution of one paint device, and conversions between device-independent
// pixels (dip: logical pixels at 96 DPI) and that device's logical pixels. Horizontal
// quantities use the X resolution, vertical ones the Y resolution; integer forms round
// half away from zero.
class DpiInfo
{
public:
    static constexpr int NormalDpi = 96;

    DpiInfo() = default;
    DpiInfo(int logicalDpiX, int logicalDpiY, double devicePixelRatio);
    // The device must not be null.
    explicit DpiInfo(const QPaintDevice *device);

    double dipToLogicalX(double d) const;
    double dipToLogicalY(double d) const;
    int dipToLogicalX(int d) const;
    int dipToLogicalY(int d) const;
    double logicalToDipX(double p) const;
    double logicalToDipY(double p) const;
    int logicalToDipX(int p) const;
    int logicalToDipY(int p) const;

    QPoint dipToLogical(const QPoint &p) const;
    QPointF dipToLogical(const QPointF &p) const;
    QSize dipToLogical(const QSize &s) const;
    QSizeF dipToLogical(const QSizeF &s) const;
    QRect dipToLogical(const QRect &r) const;
    QRectF dipToLogical(const QRectF &r) const;
    QMargins dipToLogical(const QMargins &m) const;
    QMarginsF dipToLogical(const QMarginsF &m) const;

    QSize dipToLogicalSize(int d) const;
    QSize dipToLogicalSize(int w, int h) const;
    QSizeF dipToLogicalSizeF(double d) const;
    QSizeF dipToLogicalSize(double w, double h) const;

    QMargins dipToLogicalMargins(int d) const;
    QMargins dipToLogicalMargins(int horizontal, int vertical) const;
    QMargins dipToLogicalMargins(int left, int top, int right, int bottom) const;
    QMarginsF dipToLogicalMargins(double horizontal, double vertical) const;
    QMarginsF dipToLogicalMarginsF(double d) const;
    QMarginsF dipToLogicalMarginsF(double left, double top, double right, double bottom) const;

    QPoint logicalToDip(const QPoint &p) const;
    QPointF logicalToDip(const QPointF &p) const;
    QSize logicalToDip(const QSize &s) const;
    QSizeF logicalToDip(const QSizeF &s) const;
    QRect logicalToDip(const QRect &r) const;
    QRectF logicalToDip(const QRectF &r) const;
    QMargins logicalToDip(const QMargins &m) const;
    QMarginsF logicalToDip(const QMarginsF &m) const;

    // A DPI for phone-sized rendering derived from the default font; at least 96.
    static int mobilePhoneDpi();
    // Logical DPI times device pixel ratio; for a null device the primary screen's
    // (96 before the application is up or without a screen).
    static int estimatedDpi(const QPaintDevice *device);
    // The image's size divided by its device pixel ratio bounded to 0.1..10.
    static QSize logicalSize(const QImage &image);
    static QSize logicalSize(const QPixmap &pixmap);

    bool operator==(const DpiInfo &other) const;
    bool operator!=(const DpiInfo &other) const { return !(*this == other); }
    size_t hashCode(size_t seed) const;

    QString toString() const;

    int m_logicalDpiX = NormalDpi;
    int m_logicalDpiY = NormalDpi;
    double m_devicePixelRatio = 1.0;
};

size_t qHash(const DpiInfo &dpiInfo, size_t seed = 0);
