/*
 * Draws the remote pointer over a round highlight spot into a square transparent image. Sizes
 * given in dip become device pixels first, all painting is done in these, and the pixel ratio is
 * attached at the end.
 */
#include "impl/Utils.h"

#include "application_config/ApplicationConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/Resources.h"
#include "impl/ScreenSharingConfig.h"

#include <QPainter>

#include <cmath>

namespace screen_sharing_gui_impl {

QImage Utils::createRemoteCursorImage(int cursorSizeInDip, int spotRadiusInDip, const QColor &spotColor,
                                      const DpiInfo &dpiInfo)
{
    const double ratio = dpiInfo.m_devicePixelRatio;
    // The pointer icon is drawn at twice the cursor size and centred. With a cursor of 16 dip, a
    // spot radius of 20, one logical pixel per dip and a ratio of 2, the pointer is 64 pixels wide
    // and the spot 80, so the side is 80 and the pointer starts at 8.
    const QSize logicalPointer = dpiInfo.dipToLogicalSize(2 * cursorSizeInDip);
    const int pointerWidth = int(std::lround(logicalPointer.width() * ratio));
    const int pointerHeight = int(std::lround(logicalPointer.height() * ratio));
    const int spot = int(std::lround(dpiInfo.dipToLogicalX(double(spotRadiusInDip)) * ratio));
    const int side = qMax(2 * spot, pointerWidth);

    // With neither pointer nor spot there is nothing to paint on; callers get a null image.
    if (side <= 0)
        return QImage();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (spotRadiusInDip > 0 && spotColor.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(spotColor);
        painter.drawEllipse(QRectF(side / 2.0 - spot, side / 2.0 - spot, 2.0 * spot, 2.0 * spot));
    }
    if (pointerWidth > 0 && pointerHeight > 0) {
        const QImage pointer = Resources::globalInstance()->m_mousePointerIcon.toImage(
            QSize(pointerWidth, pointerHeight), Qt::IgnoreAspectRatio);
        painter.drawImage(QPointF((side - pointerWidth) / 2.0, (side - pointerHeight) / 2.0), pointer);
    }
    painter.end();
    // Set only after painting, as QPainter would otherwise scale the device pixel coordinates by
    // the ratio once more.
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage Utils::createRemoteCursorImage(const DpiInfo &dpiInfo)
{
    const ScreenSharingConfig &config = ScreenSharingConfig::getFrom(ApplicationConfig::global());
    return createRemoteCursorImage(config.m_cursorSizeInDip, config.m_cursorHighlightSpotRadiusInDip,
                                   config.m_cursorHighlightSpotColor, dpiInfo);
}

} // namespace screen_sharing_gui_impl
