/*
 * Scales lengths by the ratio between a device's logical DPI and 96. Four formulas on doubles, one
 * per axis and direction, carry the arithmetic; the integer forms round their results, and the
 * point, size, rectangle and margin forms pass each component to the formula of its axis. The
 * overload chosen by argument type therefore decides whether a result is rounded. The device pixel
 * ratio takes no part in these conversions: it is kept for comparison, hashing and printing. The
 * static helpers stand apart and use no DpiInfo object.
 */
#include "dpi/DpiInfo.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace {

// Add 0.5 carrying the sign, then truncate.
int roundAway(double value)
{
    // The cast drops the fraction toward zero, so the half must carry the sign: 2.5 becomes 3.0
    // and gives 3, -2.5 becomes -3.0 and gives -3.
    return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

// The quotient is truncated, not rounded: 101 pixels at ratio 2 give 50.
QSize logicalSizeOf(int width, int height, double ratio)
{
    // Written as a negated comparison because each ordered comparison with a NaN is false; a plain
    // ratio < 0.1 would let it through to the division.
    if (!(ratio >= 0.1)) // below the bound, or not a number
        ratio = 0.1;
    else if (ratio > 10.0)
        ratio = 10.0;
    return QSize(static_cast<int>(width / ratio), static_cast<int>(height / ratio));
}

} // namespace

DpiInfo::DpiInfo(int logicalDpiX, int logicalDpiY, double devicePixelRatio)
    : m_logicalDpiX(logicalDpiX)
    , m_logicalDpiY(logicalDpiY)
    , m_devicePixelRatio(devicePixelRatio)
{
}

// Takes the values once; the object keeps no pointer to the device and does not follow later
// changes of its resolution.
DpiInfo::DpiInfo(const QPaintDevice *device)
    : m_logicalDpiX(device->logicalDpiX())
    , m_logicalDpiY(device->logicalDpiY())
    , m_devicePixelRatio(device->devicePixelRatio())
{
}

double DpiInfo::dipToLogicalX(double d) const
{
    // Multiplying first keeps the whole expression in double, so the integer DPI and NormalDpi
    // never divide as integers. At 120 DPI, 10 dip give 10 * 120 / 96 = 12.5.
    return d * m_logicalDpiX / NormalDpi;
}

double DpiInfo::dipToLogicalY(double d) const
{
    return d * m_logicalDpiY / NormalDpi;
}

int DpiInfo::dipToLogicalX(int d) const
{
    // The cast selects the double overload; without it the method would call itself without end.
    // At 120 DPI, 10 dip give 12.5, rounded to 13.
    return roundAway(dipToLogicalX(static_cast<double>(d)));
}

int DpiInfo::dipToLogicalY(int d) const
{
    return roundAway(dipToLogicalY(static_cast<double>(d)));
}

double DpiInfo::logicalToDipX(double p) const
{
    // The inverse of dipToLogicalX(); the stored resolution must not be zero here, since it is the
    // divisor. At 120 DPI, 12.5 logical pixels give back 10 dip.
    return p * NormalDpi / m_logicalDpiX;
}

double DpiInfo::logicalToDipY(double p) const
{
    return p * NormalDpi / m_logicalDpiY;
}

int DpiInfo::logicalToDipX(int p) const
{
    // Rounding makes the integer round trip inexact: at 144 DPI, 1 logical pixel is 0.67 dip and
    // gives 1, which converts back to 1.5 and gives 2.
    return roundAway(logicalToDipX(static_cast<double>(p)));
}

int DpiInfo::logicalToDipY(int p) const
{
    return roundAway(logicalToDipY(static_cast<double>(p)));
}

QPoint DpiInfo::dipToLogical(const QPoint &p) const
{
    return QPoint(dipToLogicalX(p.x()), dipToLogicalY(p.y()));
}

QPointF DpiInfo::dipToLogical(const QPointF &p) const
{
    return QPointF(dipToLogicalX(p.x()), dipToLogicalY(p.y()));
}

QSize DpiInfo::dipToLogical(const QSize &s) const
{
    return QSize(dipToLogicalX(s.width()), dipToLogicalY(s.height()));
}

QSizeF DpiInfo::dipToLogical(const QSizeF &s) const
{
    return QSizeF(dipToLogicalX(s.width()), dipToLogicalY(s.height()));
}

QRect DpiInfo::dipToLogical(const QRect &r) const
{
    // Position and size are rounded apart, so equal sizes stay equal wherever the rectangle lies,
    // while the far edge can differ from its own rounded conversion. At 120 DPI, x 1 and width 1
    // both stay 1, though the edge at 2 alone would give 3.
    return QRect(dipToLogical(r.topLeft()), dipToLogical(r.size()));
}

QRectF DpiInfo::dipToLogical(const QRectF &r) const
{
    return QRectF(dipToLogical(r.topLeft()), dipToLogical(r.size()));
}

QMargins DpiInfo::dipToLogical(const QMargins &m) const
{
    return QMargins(dipToLogicalX(m.left()), dipToLogicalY(m.top()), dipToLogicalX(m.right()),
                    dipToLogicalY(m.bottom()));
}

QMarginsF DpiInfo::dipToLogical(const QMarginsF &m) const
{
    return QMarginsF(dipToLogicalX(m.left()), dipToLogicalY(m.top()), dipToLogicalX(m.right()),
                     dipToLogicalY(m.bottom()));
}

QSize DpiInfo::dipToLogicalSize(int d) const
{
    return dipToLogicalSize(d, d);
}

QSize DpiInfo::dipToLogicalSize(int w, int h) const
{
    return QSize(dipToLogicalX(w), dipToLogicalY(h));
}

QSizeF DpiInfo::dipToLogicalSizeF(double d) const
{
    // Double arguments select the QSizeF overload of dipToLogicalSize(), so nothing is rounded.
    return dipToLogicalSize(d, d);
}

QSizeF DpiInfo::dipToLogicalSize(double w, double h) const
{
    return QSizeF(dipToLogicalX(w), dipToLogicalY(h));
}

QMargins DpiInfo::dipToLogicalMargins(int d) const
{
    return dipToLogicalMargins(d, d);
}

QMargins DpiInfo::dipToLogicalMargins(int horizontal, int vertical) const
{
    // Left and right share the horizontal value, top and bottom the vertical one; the four-value
    // form then picks the axis for each side.
    return dipToLogicalMargins(horizontal, vertical, horizontal, vertical);
}

QMargins DpiInfo::dipToLogicalMargins(int left, int top, int right, int bottom) const
{
    return QMargins(dipToLogicalX(left), dipToLogicalY(top), dipToLogicalX(right), dipToLogicalY(bottom));
}

QMarginsF DpiInfo::dipToLogicalMargins(double horizontal, double vertical) const
{
    return dipToLogicalMarginsF(horizontal, vertical, horizontal, vertical);
}

QMarginsF DpiInfo::dipToLogicalMarginsF(double d) const
{
    // Goes through the two-value double overload and from there to the four-value form, which does
    // the conversion.
    return dipToLogicalMargins(d, d);
}

QMarginsF DpiInfo::dipToLogicalMarginsF(double left, double top, double right, double bottom) const
{
    return QMarginsF(dipToLogicalX(left), dipToLogicalY(top), dipToLogicalX(right), dipToLogicalY(bottom));
}

QPoint DpiInfo::logicalToDip(const QPoint &p) const
{
    return QPoint(logicalToDipX(p.x()), logicalToDipY(p.y()));
}

QPointF DpiInfo::logicalToDip(const QPointF &p) const
{
    return QPointF(logicalToDipX(p.x()), logicalToDipY(p.y()));
}

QSize DpiInfo::logicalToDip(const QSize &s) const
{
    return QSize(logicalToDipX(s.width()), logicalToDipY(s.height()));
}

QSizeF DpiInfo::logicalToDip(const QSizeF &s) const
{
    return QSizeF(logicalToDipX(s.width()), logicalToDipY(s.height()));
}

QRect DpiInfo::logicalToDip(const QRect &r) const
{
    // Corner and size are rounded separately, as in dipToLogical() for QRect.
    return QRect(logicalToDip(r.topLeft()), logicalToDip(r.size()));
}

QRectF DpiInfo::logicalToDip(const QRectF &r) const
{
    return QRectF(logicalToDip(r.topLeft()), logicalToDip(r.size()));
}

QMargins DpiInfo::logicalToDip(const QMargins &m) const
{
    return QMargins(logicalToDipX(m.left()), logicalToDipY(m.top()), logicalToDipX(m.right()),
                    logicalToDipY(m.bottom()));
}

QMarginsF DpiInfo::logicalToDip(const QMarginsF &m) const
{
    return QMarginsF(logicalToDipX(m.left()), logicalToDipY(m.top()), logicalToDipX(m.right()),
                     logicalToDipY(m.bottom()));
}

int DpiInfo::mobilePhoneDpi()
{
    QFont font;
    font.setPointSize(100);
    const double ratio = QFontMetricsF(font).height() / font.pointSizeF();
    // The ratio is font height in pixels per point. A height of 200 at 100 points gives 2 * 54 =
    // 108; a height of 160 gives 86.4, rounded up to 87 and then raised to 96.
    return qMax(NormalDpi, static_cast<int>(std::ceil(ratio * 54)));
}

int DpiInfo::estimatedDpi(const QPaintDevice *device)
{
    // A logical DPI of 96 at pixel ratio 1.5 gives 144.
    if (device)
        return roundAway(device->logicalDpiX() * device->devicePixelRatio());
    // Asked before the screen, because the screens are known only once the application object
    // exists.
    if (QCoreApplication::startingUp())
        return NormalDpi;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return NormalDpi;
    return roundAway(screen->logicalDotsPerInch() * screen->devicePixelRatio());
}

QSize DpiInfo::logicalSize(const QImage &image)
{
    return logicalSizeOf(image.width(), image.height(), image.devicePixelRatio());
}

QSize DpiInfo::logicalSize(const QPixmap &pixmap)
{
    return logicalSizeOf(pixmap.width(), pixmap.height(), pixmap.devicePixelRatio());
}

bool DpiInfo::operator==(const DpiInfo &other) const
{
    // The ratio is compared exactly, without a tolerance, which keeps equality in step with
    // hashCode().
    return m_logicalDpiX == other.m_logicalDpiX && m_logicalDpiY == other.m_logicalDpiY
        && m_devicePixelRatio == other.m_devicePixelRatio;
}

size_t DpiInfo::hashCode(size_t seed) const
{
    // Uses the same three fields as operator==, so equal objects hash alike; a field added to one
    // must be added to the other. The sum ignores order, so 96 by 120 and 120 by 96 share a hash
    // and only equality tells them apart.
    return ::qHash(m_logicalDpiX, seed) + ::qHash(m_logicalDpiY, seed) + ::qHash(m_devicePixelRatio, seed);
}

QString DpiInfo::toString() const
{
    // Q_FUNC_INFO names the enclosing function, so it has to be expanded inside this method for
    // the class name to be derived from it.
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_logicalDpiX"), QString::number(m_logicalDpiX));
    helper.append(QStringLiteral("m_logicalDpiY"), QString::number(m_logicalDpiY));
    helper.append(QStringLiteral("m_devicePixelRatio"), QString::number(m_devicePixelRatio, 'g', 6));
    return helper.toString();
}

size_t qHash(const DpiInfo &dpiInfo, size_t seed)
{
    return dpiInfo.hashCode(seed);
}
