#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

namespace emoticons_impl {

// Sizes and paints emoticon objects in text documents.
class EmoticonTextObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // One handler shared by all documents, owned by the application object.
    static EmoticonTextObject *instance();

    QSizeF intrinsicSize(QTextDocument *document, int positionInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int positionInDocument,
                    const QTextFormat &format) override;

    // The ratio of the layout's paint device, else the application's.
    static double getPixelRatio(QTextDocument *document);

private:
    explicit EmoticonTextObject(QObject *parent);
};

} // namespace emoticons_impl
