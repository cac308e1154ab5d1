#pragma once

#include <QObject>
#include <QSize>
#include <QTextObjectInterface>

class QTextImageFormat;
class SvgIcon;
class ViewContext;

namespace text_message_widget_impl {

// Measures and paints the images of a message text: at their natural size or their size
// attributes, within 640 x 1080 dip (attributes may go beyond, up to a fixed ceiling),
// the text width and the message text zoom, with room above and below; a placeholder
// while the document does not have the image. Only inline "data:" and web images are
// looked up in the document.
class TextImageHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Neither side of an image goes beyond this, whatever its attributes say.
    static constexpr int MaxImageSideInDip = 4096;
    static constexpr int SpaceAbove = 10;
    static constexpr int SpaceBelow = 5;

    TextImageHandler(ViewContext *viewContext, QObject *parent);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

    QSize imageSize(QTextDocument *document, const QTextImageFormat &format) const;

    static const SvgIcon &placeholderImage();

private:
    ViewContext *m_viewContext;
};

} // namespace text_message_widget_impl
