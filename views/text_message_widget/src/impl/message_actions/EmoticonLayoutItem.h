#pragma once

#include <QImage>
#include <QLayoutItem>

class Emoticon;
class QWidget;

namespace text_message_widget_impl {

// One 40 x 40 dip cell of the reaction picker: a plain layout item that the picker paints
// itself. Owned by the layout holding it.
class EmoticonLayoutItem : public QLayoutItem
{
public:
    enum ImageState { NoImage = 0, ImageRequested = 1, ImagePresent = 2 };

    EmoticonLayoutItem(const Emoticon *emoticon, QWidget *widget);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;
    QRect geometry() const override;
    bool isEmpty() const override;

    const Emoticon *emoticon() const { return m_emoticon; }
    const QImage &image() const { return m_image; }
    int imageState() const { return m_imageState; }
    void setImageState(int state) { m_imageState = state; }
    void setImage(const QImage &image);

private:
    QWidget *m_widget;
    const Emoticon *m_emoticon;
    QRect m_geometry;
    QImage m_image;
    int m_imageState = NoImage;
};

} // namespace text_message_widget_impl
