/*
 * Lets a text document lay out and paint emoticons as inline objects. The layout asks
 * intrinsicSize() for the space and later passes the resulting rectangle to drawObject(); both get
 * the emoticon from the format's properties. The picture is requested in device pixels and drawn
 * in logical ones.
 */
#include "impl/EmoticonTextObject.h"

#include "Emoticon.h"
#include "EmoticonConfig.h"
#include "EmoticonRenderer.h"
#include "impl/EmoticonUtilsImpl.h"
#include "typography/Typography.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QTextDocument>

#include <cmath>

namespace emoticons_impl {

EmoticonTextObject::EmoticonTextObject(QObject *parent)
    : QObject(parent)
{
}

EmoticonTextObject *EmoticonTextObject::instance()
{
    // QPointer turns null when the application object deletes the handler, so a later call creates
    // a new one instead of returning a dangling pointer.
    static QPointer<EmoticonTextObject> handler;
    if (!handler)
        handler = new EmoticonTextObject(QCoreApplication::instance());
    return handler;
}

QSizeF EmoticonTextObject::intrinsicSize(QTextDocument *, int, const QTextFormat &format)
{
    const Emoticon *emoticon = EmoticonUtilsImpl::extractEmoticon(format);
    if (!emoticon) {
        qCritical() << "Can't extract Emoticon from QTextFormat: " << format;
        return QSizeF(0, 0);
    }
    const QFont font = format.toCharFormat().font();
    if (EmoticonConfig::instance()->emoticonsSource() == EmoticonConfig::EmojiFont) {
        const QRectF bounds = QFontMetricsF(Typography::emojiFont(font)).boundingRect(emoticon->unicodeText());
        return QSizeF(bounds.width(), bounds.height() + 2);
    }
    const qreal height = QFontMetricsF(font).height();
    // A font height of 16 gives 20 by 16, which leaves 2 units on either side of a square picture.
    return QSizeF(height + 4, height);
}

void EmoticonTextObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                    const QTextFormat &format)
{
    const Emoticon *emoticon = EmoticonUtilsImpl::extractEmoticon(format);
    if (!emoticon) {
        qCritical() << "Can't extract Emoticon from QTextFormat: " << format;
        return;
    }
    const double ratio = getPixelRatio(document);
    // Rounded down so that the picture is not requested taller than the rectangle: height 16 at a
    // ratio of 1.5 gives 24 pixels.
    const int side = int(std::floor(ratio * rect.height()));
    QImage image = EmoticonRenderer::instance()->render(emoticon, side);
    if (image.isNull())
        return;
    // QImage is copy-on-write, so this does not alter an image shared with the renderer's cache.
    image.setDevicePixelRatio(ratio);
    // Back to logical units for centring: 24 pixels at 1.5 are 16 units, placed 2 units into a
    // rectangle 20 wide.
    const double w = std::round(image.width() / ratio);
    const double h = std::round(image.height() / ratio);
    painter->drawImage(QPointF(rect.x() + (rect.width() - w) * 0.5, rect.y() + (rect.height() - h) * 0.5), image);
}

double EmoticonTextObject::getPixelRatio(QTextDocument *document)
{
    if (document) {
        if (const QPaintDevice *device = document->documentLayout()->paintDevice())
            return device->devicePixelRatioF();
    }
    // Without an application object the ratio is 1.
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

} // namespace emoticons_impl
