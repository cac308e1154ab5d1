/*
 * Works out how much room an image takes in a message text and paints it there. The text layout
 * asks intrinsicSize() for the room and later hands a rectangle to drawObject(). The measured
 * height includes a strip above and below, which drawing takes off again, so the two must use the
 * same constants. Both look the picture up in the document by name on each call and keep no copy,
 * so an image that arrives later is used from the next layout or paint on.
 */
#include "impl/bubble_widget/TextImageHandler.h"

#include "TextDocumentBuilder.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"
#include "svg_icon/SvgIcon.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>

#include <cmath>

namespace text_message_widget_impl {

namespace {

// The placeholder is drawn at most this many pixels a side and stretched beyond.
constexpr int MaxPlaceholderPixels = 1024;

DpiInfo documentDpiInfo(QTextDocument *document)
{
    // The layout's paint device decides the scale; a layout without one gets the default values.
    const QPaintDevice *device = document->documentLayout()->paintDevice();
    return device ? DpiInfo(device) : DpiInfo();
}

int roundHalfAway(double value)
{
    // Halves go away from zero: 2.5 becomes 3.
    return int(std::round(value));
}

// A side from a size attribute or a zoomed side, kept in a range where the arithmetic
// below cannot overflow; the ceiling applies later.
constexpr double MaxSide = 1e8;

int boundedSide(double value)
{
    // Rounds down and turns negative sizes into 0, which imageSize() treats as no image: 99.9
    // becomes 99, and -5 becomes 0.
    return int(qBound(0.0, std::floor(value), MaxSide));
}

int zoomedSide(int side, int zoomPercent)
{
    // Computed in double, as a side near the upper bound times a percent does not fit an int. A
    // side of 101 at 150 % gives 151.5, rounded to 152.
    return int(qBound(0.0, std::round(std::round(double(side) * zoomPercent) / 100.0), MaxSide));
}

// The document's picture of an image name: inline data or a web image the document
// holds; nothing for any other kind of name.
struct DocumentImage
{
    // At most one of the two is filled by documentImage(); both stay null when the document has no
    // picture, and the placeholder takes over.
    QImage image;
    QPixmap pixmap;

    bool isNull() const { return image.isNull() && pixmap.isNull(); }
    QSize pixelSize() const { return image.isNull() ? pixmap.size() : image.size(); }
    double devicePixelRatio() const { return image.isNull() ? pixmap.devicePixelRatio() : image.devicePixelRatio(); }
};

DocumentImage documentImage(QTextDocument *document, const QString &name)
{
    const QUrl url(name);
    const bool isInline = url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
    // Other names, such as a file path, end here before the document is asked for the resource.
    if (!url.isValid() || !(isInline || text_message_view_kit::TextDocument::isWebUrl(url)))
        return {};
    const QVariant resource = document->resource(QTextDocument::ImageResource, url);
    DocumentImage result;
    if (resource.metaType() == QMetaType::fromType<QImage>())
        result.image = resource.value<QImage>();
    else if (resource.metaType() == QMetaType::fromType<QPixmap>())
        result.pixmap = resource.value<QPixmap>();
    else if (resource.metaType() == QMetaType::fromType<QByteArray>())
        result.image = QImage::fromData(resource.toByteArray());
    return result;
}

QSize naturalSize(const DocumentImage &image)
{
    const QSize pixels = image.pixelSize();
    // Pixels become logical units: 300 pixels at ratio 2 measure 150. A ratio that is not positive
    // counts as 1, which avoids a division by zero.
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    return QSize(roundHalfAway(pixels.width() / ratio), roundHalfAway(pixels.height() / ratio));
}

} // namespace

TextImageHandler::TextImageHandler(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
}

QSize TextImageHandler::imageSize(QTextDocument *document, const QTextImageFormat &format) const
{
    const DpiInfo dpiInfo = documentDpiInfo(document);
    const int maxW = dpiInfo.dipToLogicalX(640);
    const int maxH = dpiInfo.dipToLogicalY(1080);
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
    QSize size;
    if (hasWidth && hasHeight) {
        // With both attributes the picture is not looked up: the size is known before the image
        // arrives, and its proportions and the 640 x 1080 limit play no part.
        size = QSize(boundedSide(format.width()), boundedSide(format.height()));
    } else {
        const DocumentImage image = documentImage(document, format.name());
        if (image.isNull()) {
            // Without a picture a single attribute is ignored, as there are no proportions to
            // derive the other side from.
            size = dpiInfo.dipToLogicalSize(240, 160);
        } else {
            const QSize natural = naturalSize(image);
            if (hasWidth)
                size = natural.scaled(qMin(boundedSide(format.width()), maxW), maxH, Qt::KeepAspectRatio);
            else if (hasHeight)
                size = natural.scaled(maxW, qMin(boundedSide(format.height()), maxH), Qt::KeepAspectRatio);
            else if (natural.width() > maxW || natural.height() > maxH)
                size = natural.scaled(maxW, maxH, Qt::KeepAspectRatio);
            else
                size = natural;
        }
    }
    if (size.width() <= 0 || size.height() <= 0)
        return QSize(0, 0);
    const int zoom = Util::fontsAndUiScaleConfig().m_textMessageFontZoomPercent;
    // Zoom comes after the 640 x 1080 limit, so 640 at 150 % may grow to 960, but before the
    // ceiling and the text width, which therefore hold for the zoomed size.
    size = QSize(zoomedSide(size.width(), zoom), zoomedSide(size.height(), zoom));
    // Size attributes come from other users: a side beyond the ceiling shrinks the image.
    const QSize ceiling(dpiInfo.dipToLogicalX(MaxImageSideInDip), dpiInfo.dipToLogicalY(MaxImageSideInDip));
    if (size.width() > ceiling.width() || size.height() > ceiling.height())
        size = size.scaled(ceiling, Qt::KeepAspectRatio);
    const double textWidth = document->textWidth();
    double available = maxW;
    // A text width of -1 means the document has none set; the maximum width then serves as the
    // limit.
    if (!qFuzzyCompare(textWidth, -1.0)) {
        const QTextFrameFormat root = document->rootFrame()->frameFormat();
        available = textWidth - root.leftMargin() - root.rightMargin();
    }
    if (size.width() > available)
        size = size.scaled(int(available), maxH, Qt::KeepAspectRatio);
    // Checked again, since scaling can bring the short side of a very thin image to 0, and margins
    // wider than the text leave no room at all.
    if (size.width() <= 0 || size.height() <= 0)
        return QSize(0, 0);
    // The strips are added last and are neither zoomed nor scaled: a picture 307 high takes 322.
    return QSize(size.width(), size.height() + SpaceAbove + SpaceBelow);
}

QSizeF TextImageHandler::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    if (format.objectType() != QTextFormat::ImageObject) {
        qCritical() << "Error: TextImageHandler used on non image object" << format.objectType();
        return QSizeF(0, 0);
    }
    return QSizeF(imageSize(document, format.toImageFormat()));
}

void TextImageHandler::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                  const QTextFormat &format)
{
    if (format.objectType() != QTextFormat::ImageObject) {
        qCritical() << "Error: TextImageHandler used on non image object" << format.objectType();
        return;
    }
    const double ratio = documentDpiInfo(document).m_devicePixelRatio;
    // Takes off the strips imageSize() added, leaving the picture's own area.
    const QRectF pictureRect(rect.x(), rect.y() + SpaceAbove, rect.width(), rect.height() - SpaceAbove - SpaceBelow);
    if (pictureRect.width() <= 0 || pictureRect.height() <= 0)
        return;
    // The device pixels wanted for the placeholder. The logical side is rounded first: 100.4 at
    // ratio 1.5 gives 100, then 150.
    const QSize pixels(roundHalfAway(roundHalfAway(pictureRect.width()) * ratio),
                       roundHalfAway(roundHalfAway(pictureRect.height()) * ratio));
    const DocumentImage image = documentImage(document, format.toImageFormat().name());
    // The painter belongs to the caller, so the changed render hint must not outlive this call.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter scales: no copy of the target's size is ever made.
    if (!image.image.isNull()) {
        painter->drawImage(pictureRect, image.image, QRectF(image.image.rect()));
    } else if (!image.pixmap.isNull()) {
        painter->drawPixmap(pictureRect, image.pixmap, QRectF(image.pixmap.rect()));
    } else {
        // An area of 3000 x 1500 pixels is rendered as 1024 x 512. One of 5000 x 2 would end up 0
        // high, so each side is raised to at least 1.
        const QSize drawn = pixels.width() > MaxPlaceholderPixels || pixels.height() > MaxPlaceholderPixels
            ? pixels.scaled(MaxPlaceholderPixels, MaxPlaceholderPixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
            : pixels;
        QImage placeholder = placeholderImage().toImage(drawn, Qt::IgnoreAspectRatio);
        placeholder.setDevicePixelRatio(ratio);
        // The source rectangle counts in the image's pixels, so the ratio set above does not alter
        // it.
        painter->drawImage(pictureRect, placeholder, QRectF(placeholder.rect()));
    }
    painter->restore();
}

const SvgIcon &TextImageHandler::placeholderImage()
{
    // Built on the first call and kept, so the returned reference stays valid for later paints.
    static const SvgIcon icon = SvgIcon::fromData(QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 350 200\">"
        "<style>.a{opacity:0.08}</style>"
        "<path class=\"a\" fill-rule=\"evenodd\" d=\""
        "M29,0H321A29,29 0 0 1 350,29V171A29,29 0 0 1 321,200H29A29,29 0 0 1 0,171V29A29,29 0 0 1 29,0Z"
        "M29,18H321A11,11 0 0 1 332,29V171A11,11 0 0 1 321,182H29A11,11 0 0 1 18,171V29A11,11 0 0 1 29,18Z"
        "M81.23,154.9L129.01,86.51L157.29,114.89L204.41,52.42L285.1,154.9Z"
        "M65.28,62.8A20.07,20.04 0 1 0 105.42,62.8A20.07,20.04 0 1 0 65.28,62.8Z\"/>"
        "</svg>"));
    return icon;
}

} // namespace text_message_widget_impl
