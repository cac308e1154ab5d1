/*
 * Lays out a badge as nested rectangles, each a fixed indent inside the last, and paints them from
 * the outside in. The text is rendered first, since its width decides the badge's width; it is
 * cached in m_textImage, which the setters clear. The const geometry methods can fill that cache
 * and toImage() drops it, so one object must not be used from two threads at once.
 */
#include "drawers/TagDrawer.h"

#include "image/ImageUtil.h"

#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>

TagDrawer::TagDrawer()
{
    m_font.setWeight(QFont::DemiBold); // 600
}

void TagDrawer::setHeight(int height)
{
    // A negative height is refused and the previous one stays, along with its cached text.
    if (height < 0) {
        qWarning() << "Wrong height:" << height;
        return;
    }
    m_height = height;
    m_textImage = QImage();
}

void TagDrawer::setMaxWidth(int maxWidth)
{
    // The value -1 means no limit.
    m_maxWidth = maxWidth;
    m_textImage = QImage();
}

void TagDrawer::setMarginSize(int size)
{
    m_marginSize = size;
    m_textImage = QImage();
}

void TagDrawer::setStrokeSize(int size)
{
    m_strokeSize = size;
    m_textImage = QImage();
}

void TagDrawer::setShadowSize(int size)
{
    m_shadowSize = size;
    m_textImage = QImage();
}

void TagDrawer::setText(const QString &text)
{
    m_text = text;
    m_textImage = QImage();
}

void TagDrawer::setTextColor(const QColor &color)
{
    m_textColor = color;
    m_textImage = QImage();
}

void TagDrawer::setFont(const QFont &font)
{
    m_font = font;
    m_textImage = QImage();
}

int TagDrawer::paddingSize() const
{
    // Half the height is an integer division, and the result is truncated: by default (32 - 0 - 3
    // - 2) / 2.5 = 10.8 gives 10.
    return static_cast<int>((m_height / 2 - m_marginSize - m_shadowSize - m_strokeSize) / 2.5);
}

int TagDrawer::textIndent() const
{
    return m_shadowSize + m_marginSize + m_strokeSize + paddingSize();
}

const QImage &TagDrawer::textImage() const
{
    // Rendered on first use. The returned reference is to the cache itself, so it must not be
    // relied on after a setter or toImage() has run.
    if (m_textImage.isNull() && !m_text.isEmpty()) {
        const int indent = textIndent();
        // With the defaults the indent is 3 + 0 + 2 + 10 = 15, leaving 64 - 30 = 34 pixels for the
        // text's height.
        QImage image = ImageUtil::textLineToImage(m_text, m_font, m_textColor, m_height - 2 * indent);
        if (m_maxWidth != -1) {
            const int limit = m_maxWidth - 2 * indent;
            // Too wide a text is shrunk in both directions, keeping its proportions: a maximum of
            // 100 with indent 15 leaves 70 pixels.
            if (limit != -1 && image.width() > limit)
                image = image.scaledToWidth(limit, Qt::SmoothTransformation);
        }
        m_textImage = image;
    }
    return m_textImage;
}

int TagDrawer::width() const
{
    // Never narrower than high, so a short or empty text gives a round badge; this minimum also
    // wins over the maximum width.
    return qMax(textImage().width() + 2 * textIndent(), m_height);
}

QRect TagDrawer::totalRect() const
{
    return QRect(0, 0, width(), m_height);
}

QRect TagDrawer::rectByIndent(int indent) const
{
    // The indent is taken from both sides: by default the stroke starts at 3 and is 58 high, the
    // background starts at 5 and is 54 high.
    return QRect(indent, indent, width() - 2 * indent, m_height - 2 * indent);
}

QRect TagDrawer::shadowRect() const
{
    return rectByIndent(m_marginSize);
}

QRect TagDrawer::strokeRect() const
{
    return rectByIndent(m_marginSize + m_shadowSize);
}

QRect TagDrawer::bgRect() const
{
    return rectByIndent(m_marginSize + m_shadowSize + m_strokeSize);
}

void TagDrawer::drawRoundedRect(int indent, QPainter *painter) const
{
    const QRect rect = rectByIndent(indent);
    // Half the height as the radius turns the short ends into semicircles; the integer division
    // makes it 27 for a height of 54 or 55.
    const double radius = rect.height() / 2;
    painter->drawRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
}

QImage TagDrawer::roundedImage(const QImage &image)
{
    return ImageUtil::roundedImage(image, qRound(image.height() * 0.5));
}

QImage TagDrawer::toImage() const
{
    QImage image(width(), m_height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    // A height of zero gives a null image, on which no painter can work; the cache that width()
    // may have filled is dropped here too.
    if (image.isNull()) {
        m_textImage = QImage();
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    if (m_shadowColor.isValid()) {
        for (int i = 0; i < m_shadowSize; ++i) {
            QColor ring = m_shadowColor;
            // Each pill is one pixel smaller than the one before and is painted over it, so the
            // shadow darkens inwards. For size 3 the alphas are 0, 5 and 10.
            ring.setAlpha(i * 15 / m_shadowSize);
            painter.setPen(ring);
            painter.setBrush(ring);
            drawRoundedRect(m_marginSize + i, &painter);
        }
    }
    if (m_strokeColor.isValid() && m_strokeSize > 0) {
        painter.setPen(QColor(0, 0, 0, 0));
        // The whole pill is filled; the background painted over it leaves only the ring visible.
        painter.setBrush(m_strokeColor);
        drawRoundedRect(m_marginSize + m_shadowSize, &painter);
    }
    if (m_bgColor.isValid()) {
        painter.setPen(QColor(0, 0, 0, 0));
        painter.setBrush(m_bgColor);
        painter.save();
        // Painting a transparent colour normally would leave the stroke's fill showing, so the
        // pixels are cleared instead. The surrounding save and restore keep that mode away from
        // the layers that follow.
        if (m_bgColor == QColor(Qt::transparent))
            painter.setCompositionMode(QPainter::CompositionMode_Clear); // punch a hole
        drawRoundedRect(m_marginSize + m_shadowSize + m_strokeSize, &painter);
        painter.restore();
    }
    const QRect background = bgRect();
    if (!m_image.isNull() && background.isValid()) {
        // Stretched to the background's size without keeping the picture's proportions.
        const QImage picture = m_image.scaled(background.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(background.topLeft(), roundedImage(picture));
    }
    if (!m_svgData.isEmpty() && background.isValid()) {
        QSvgRenderer renderer(m_svgData);
        if (renderer.isValid()) {
            QImage drawing(background.size(), QImage::Format_ARGB32_Premultiplied);
            drawing.fill(0);
            QPainter svgPainter(&drawing);
            renderer.render(&svgPainter);
            // The painter must be finished before its image is read.
            svgPainter.end();
            painter.drawImage(background.topLeft(), roundedImage(drawing));
        }
    }
    if (!m_text.isEmpty()) {
        const QImage &text = textImage();
        // Centred on the whole image: a text 34 high in a badge of 64 starts at row 15.
        painter.drawImage(QPoint((image.width() - text.width()) / 2, (m_height - text.height()) / 2), text);
    }
    painter.end();
    m_textImage = QImage();
    return image;
}
