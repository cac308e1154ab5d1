/*
 * Draws a widget with round corners by way of an off-screen image. Each draw renders the visible
 * part of the target into the surface, multiplies it by a rounded mask, strokes the outline on top
 * and copies the result to the real painter. Surface and mask are kept between draws and dropped
 * when the target's DPI changes. Geometry is in logical units, while image sizes and source
 * rectangles are in device pixels.
 */
#include "widgets/popup_box/RoundedBoxGraphicsEffect.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

#include <cmath>

namespace {

// Straight stretch added to the mask between its corners, which leaves the nine-patch a middle to
// repeat.
constexpr int MaskExtraInLogical = 64;
constexpr double NoBorderWidth = 1e-12;

} // namespace

RoundedBoxGraphicsEffect::RoundedBoxGraphicsEffect(QWidget *target)
    : QGraphicsEffect(target)
    , m_target(target)
    , m_dpiInfo(target)
{
    // The widget takes ownership of the effect, so it must be created with new and not deleted
    // separately.
    target->setGraphicsEffect(this);
}

void RoundedBoxGraphicsEffect::drawRoundedRect(QPainter *painter, const QRectF &rect, double radius,
                                               const QColor &penColor, double penWidth, const QColor &brushColor)
{
    // A pen straddles its path, so the path moves in by half the width and the stroke stays within
    // rect. The inset applies even when an invalid pen colour means no stroke.
    const double half = penWidth / 2;
    const QRectF shrunk = rect.adjusted(half, half, -half, -half);
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    QPen pen(QBrush(penColor), penWidth, penColor.isValid() ? Qt::SolidLine : Qt::NoPen, Qt::SquareCap,
             Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(brushColor.isValid() ? QBrush(brushColor) : QBrush(Qt::NoBrush));
    painter->drawRoundedRect(shrunk, radius, radius, Qt::AbsoluteSize);
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
}

double RoundedBoxGraphicsEffect::radiusInLogical() const
{
    return m_dpiInfo.dipToLogicalX(borderRadiusInDip());
}

void RoundedBoxGraphicsEffect::draw(QPainter *painter)
{
    const DpiInfo now(m_target);
    // ensureMask builds only when the mask is null, so it has to be reset here to follow the new
    // DPI.
    if (now != m_dpiInfo) {
        m_dpiInfo = now;
        m_surface = QImage();
        m_mask = QPixmap();
    }
    ensureSurface();
    ensureMask();
    const QRegion region = targetVisibleRegion();
    renderSurface(region);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const double ratio = m_surface.devicePixelRatio();
    for (const QRect &r : region) {
        // Source rectangles count image pixels: at ratio 1.5 the rectangle (10, 20, 100x40) is
        // read from (15, 30, 150x60).
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        painter->drawImage(QRectF(r), m_surface, source);
    }
    painter->restore();
}

void RoundedBoxGraphicsEffect::ensureSurface()
{
    const double ratio = m_target->devicePixelRatioF();
    // Rounded up so that a fractional last pixel is covered: 101 wide at ratio 1.25 is 126.25,
    // giving 127.
    const QSize deviceSize(static_cast<int>(std::ceil(m_target->width() * ratio)),
                           static_cast<int>(std::ceil(m_target->height() * ratio)));
    if (m_surface.size() != deviceSize)
        m_surface = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
    m_surface.setDevicePixelRatio(ratio);
}

void RoundedBoxGraphicsEffect::ensureMask()
{
    // Built once and then reused, so radius and border width have to stay the same as long as the
    // DPI does.
    if (!m_mask.isNull())
        return;
    const double ratio = m_target->devicePixelRatioF();
    const double r = radiusInLogical();
    // A radius of 6 gives a side of 76, or 114 device pixels at ratio 1.5.
    const double side = 2 * r + MaskExtraInLogical;
    const int deviceSide = static_cast<int>(std::ceil(ratio * side));
    m_mask = QPixmap(deviceSide, deviceSide);
    m_mask.fill(Qt::transparent);
    m_mask.setDevicePixelRatio(ratio);
    QPainter painter(&m_mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // No pen is drawn, but the width still insets the shape, by the same amount as in drawBorder.
    // The mask's edge therefore runs along the middle of the outline, which covers it.
    drawRoundedRect(&painter, QRectF(0, 0, side, side), r, QColor(), borderWidth() / ratio, Qt::black);
}

QRegion RoundedBoxGraphicsEffect::targetVisibleRegion() const
{
    QRegion region(0, 0, m_target->width(), m_target->height());
    if (m_target->isWindow())
        return region;
    // The offset is the target's position within the current ancestor, so the ancestor's rectangle
    // in target coordinates starts at -offset. For a target at (0, -300) in a 400x200 parent only
    // rows 300 to 499 remain. The walk ends at the window, whose own position is on the screen.
    QPoint offset = m_target->pos();
    for (QWidget *parent = m_target->parentWidget(); parent; parent = parent->parentWidget()) {
        region &= QRect(-offset, parent->size());
        if (parent->isWindow())
            break;
        offset += parent->pos();
    }
    return region;
}

void RoundedBoxGraphicsEffect::renderSurface(const QRegion &region)
{
    QPainter painter(&m_surface);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is confined to the region; the rest of the surface keeps older pixels,
    // which draw() does not copy.
    painter.setClipRegion(region, Qt::ReplaceClip);
    clearRegion(&painter, region);
    renderTarget(&painter, region);
    // The mask must follow the content it cuts and precede the outline, which would otherwise lose
    // its outer half.
    applyMask(&painter);
    drawBorder(&painter);
}

void RoundedBoxGraphicsEffect::clearRegion(QPainter *painter, const QRegion &region)
{
    const auto mode = painter->compositionMode();
    // Source mode replaces pixels, alpha included. With normal blending a transparent fill would
    // change nothing and the previous frame would show through.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    const QColor background = backgroundColor();
    for (const QRect &r : region)
        painter->fillRect(r, background.isValid() ? background : QColor(Qt::transparent));
    painter->setCompositionMode(mode);
}

void RoundedBoxGraphicsEffect::renderTarget(QPainter *painter, const QRegion &region) const
{
    // render() puts the top left of the region at the given offset, so passing that same corner
    // keeps the content in place.
    m_target->render(painter, region.boundingRect().topLeft(), region,
                     QWidget::DrawChildren | QWidget::IgnoreMask);
}

void RoundedBoxGraphicsEffect::applyMask(QPainter *painter) const
{
    const double ratio = m_mask.devicePixelRatio();
    // One unit more than the radius keeps the whole curve inside the unstretched corners. Radius 6
    // at ratio 1.5 gives a margin of 7 on the target and 11 pixels in the mask.
    const int m = static_cast<int>(std::ceil(radiusInLogical())) + 1;
    const int sourceMargin = static_cast<int>(std::lround(m * ratio));
    const auto mode = painter->compositionMode();
    // Keeps what is already there, scaled by the mask's alpha: opaque black preserves a pixel and
    // transparency erases it.
    painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const QRect source(0, 0, m_mask.width(), m_mask.height());
    qDrawBorderPixmap(painter, m_target->rect(), QMargins(m, m, m, m), m_mask, source,
                      QMargins(sourceMargin, sourceMargin, sourceMargin, sourceMargin),
                      QTileRules(Qt::RepeatTile, Qt::RepeatTile));
    painter->setCompositionMode(mode);
}

void RoundedBoxGraphicsEffect::drawBorder(QPainter *painter) const
{
    const double width = borderWidth();
    if (std::abs(width) <= NoBorderWidth)
        return;
    const double ratio = m_surface.devicePixelRatio();
    // The width is in device pixels but the painter works in logical units: 1.5 at ratio 2 becomes
    // a 0.75 pen.
    drawRoundedRect(painter, QRectF(0, 0, m_target->width(), m_target->height()), radiusInLogical(), borderColor(),
                    width / ratio, QColor());
}
