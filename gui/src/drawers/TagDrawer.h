#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// Draws a pill-shaped or round badge into a transparent image, from the outside in: a
// transparent margin, a soft shadow of faint rings, a stroke ring, the background (a
// colour, a picture and/or an SVG drawing) and one centred line of text. An invalid
// colour leaves its layer out but keeps its width. Lengths are in image pixels.
class TagDrawer
{
public:
    TagDrawer();

    void setHeight(int height);
    void setMaxWidth(int maxWidth);
    void setMarginSize(int size);
    void setStrokeSize(int size);
    void setShadowSize(int size);
    void setText(const QString &text);
    void setTextColor(const QColor &color);
    void setFont(const QFont &font);

    QImage toImage() const;

    int paddingSize() const;
    const QImage &textImage() const;
    int width() const;
    QRect totalRect() const;
    QRect shadowRect() const;
    QRect strokeRect() const;
    QRect bgRect() const;
    QRect rectByIndent(int indent) const;
    void drawRoundedRect(int indent, QPainter *painter) const;
    static QImage roundedImage(const QImage &image);

    // Layers that do not change the text image; set them directly.
    QColor m_bgColor = QColor(0x419FD9);
    QImage m_image;
    QByteArray m_svgData;
    QColor m_strokeColor = QColor(Qt::white);
    QColor m_shadowColor = QColor(Qt::black);

private:
    int textIndent() const;

    int m_height = 64;
    int m_maxWidth = -1;
    int m_marginSize = 0;
    int m_strokeSize = 2;
    int m_shadowSize = 3;
    QString m_text;
    QColor m_textColor = QColor(Qt::white);
    QFont m_font;
    mutable QImage m_textImage;
};
