/*
 * Builds a button's picture in steps: an icon image and a text image, then the two joined, then
 * that content on a rounded background with a border. A null image stands for an absent part,
 * which lets the next step leave it out. Combining is done in device pixels, with the ratio of the
 * parts set to 1 and the real ratio put back on the result.
 */
#include "widgets/button/impl/MButtonDrawer.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "image/ImageUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace mbutton_impl {

namespace {

void tint(QImage *image, const QColor &color)
{
    HslFilter(0, 0, 0, color).apply(image);
}

} // namespace

MButtonDrawer::MButtonDrawer(const MButton *button)
    : m_button(button)
{
}

QImage MButtonDrawer::createIconImage() const
{
    const SvgIcon icon = m_button->displayedIcon();
    if (icon.isNull())
        return QImage();
    const MButtonStyleBase *style = m_button->buttonStyle();
    QImage image = icon.toImage(QSizeF(style->iconSizeInDip()), DpiInfo(m_button), Qt::IgnoreAspectRatio);
    if (image.isNull())
        return image;
    // An all-gray icon takes the text colour, so it changes along with the text; a valid iconColor
    // is then applied on top.
    if (image.allGray())
        tint(&image, style->textColor(m_button));
    const QColor iconColor = style->iconColor(m_button);
    if (iconColor.isValid())
        tint(&image, iconColor);
    return image;
}

QImage MButtonDrawer::createTextImage() const
{
    if (!m_button->isTextVisible() || m_button->text().isEmpty())
        return QImage();
    const MButtonStyleBase *style = m_button->buttonStyle();
    return ImageUtil::textLineToImageNoCrop(m_button->text(), style->font(m_button), style->textColor(m_button),
                                            m_button->devicePixelRatioF());
}

QImage MButtonDrawer::createContentImage() const
{
    QImage icon = createIconImage();
    QImage text = createTextImage();
    if (icon.isNull() && text.isNull())
        return QImage();
    if (icon.isNull())
        return text;
    if (text.isNull())
        return icon;
    const double ratio = m_button->devicePixelRatioF();
    // With the ratio left on, QPainter would draw each image shrunk by it, while the positions
    // below count device pixels.
    icon.setDevicePixelRatio(1);
    text.setDevicePixelRatio(1);
    const QFontMetrics metrics(m_button->font());
    QImage content;
    if (m_button->buttonStyle()->isTextUnderIcon()) {
        // Font metrics are in logical pixels: an x-height of 8 at ratio 1.5 gives 8 * 1.5 * 0.5 =
        // 6 device pixels.
        const int gap = static_cast<int>(metrics.xHeight() * ratio * 0.5);
        const int width = std::max(icon.width(), text.width());
        content = QImage(width, icon.height() + gap + text.height(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before the parts are drawn
        // over it.
        content.fill(Qt::transparent);
        QPainter painter(&content);
        painter.drawImage((width - icon.width()) / 2, 0, icon);
        painter.drawImage((width - text.width()) / 2, icon.height() + gap, text);
    } else {
        const int gap = static_cast<int>(metrics.averageCharWidth() * ratio);
        content = QImage(icon.width() + gap + text.width(), std::max(icon.height(), text.height()),
                         QImage::Format_ARGB32_Premultiplied);
        content.fill(Qt::transparent);
        QPainter painter(&content);
        painter.drawImage(0, 0, icon);
        painter.drawImage(icon.width() + gap, 0, text);
    }
    content.setDevicePixelRatio(ratio);
    return content;
}

QImage MButtonDrawer::createReadyToPaintImage() const
{
    const MButtonStyleBase *style = m_button->buttonStyle();
    const DpiInfo dpi(m_button);
    const double ratio = m_button->devicePixelRatioF();
    const double b = dpi.dipToLogicalX(style->borderWidthInDip()) * ratio;
    const QMargins p = style->paddingInDip();
    const QMarginsF padding =
        dpi.dipToLogical(QMarginsF(p.left(), p.top(), p.right(), p.bottom())) * ratio;
    const QImage content = createContentImage();
    const double contentWidth = content.isNull() ? 0 : content.width();
    const double contentHeight = content.isNull() ? 0 : content.height();
    const double w = contentWidth + padding.left() + padding.right() + 2 * b;
    const double h = contentHeight + padding.top() + padding.bottom() + 2 * b;
    // The radius may not exceed half the shorter side of the outline: w = 40, h = 24 and b = 2
    // limit it to (24 - 2) / 2 = 11. The outer max keeps it from going below zero.
    const double radius =
        std::max(0.0, std::min(dpi.dipToLogicalX(style->borderRadiusInDip()) * ratio, (std::min(w, h) - b) / 2));

    QImage image(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (b > 0.1) {
        QColor penColor = style->borderColor(m_button);
        double penWidth = b;
        // Focus changes only the pen. The layout still uses b, so the button keeps its size when
        // focus comes or goes.
        if (m_button->hasFocus()) {
            penColor = m_button->palette().color(QPalette::Highlight);
            penWidth = std::max(2 * ratio, b);
        }
        painter.setPen(QPen(penColor, penWidth, Qt::SolidLine));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(style->bgColor(m_button));
    // The stroke is centred on the outline. Without focus and with b = 2, the outline starts at 1
    // and the stroke covers 0 to 2, just inside the image.
    painter.drawRoundedRect(QRectF(b / 2, b / 2, w - b, h - b), radius, radius);
    if (!content.isNull()) {
        QImage unscaled = content;
        unscaled.setDevicePixelRatio(1);
        painter.drawImage(QPointF(padding.left() + b, padding.top() + b), unscaled);
    }
    // The painter has to let go of the image before its ratio is changed and it is returned.
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace mbutton_impl
