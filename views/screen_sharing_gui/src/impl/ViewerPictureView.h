#pragma once

#include <QImage>
#include <QWidget>

namespace screen_sharing_gui_impl {

// A viewer's picture, 32 dip square, scaled into the view with its aspect kept.
class ViewerPictureView : public QWidget
{
    Q_OBJECT

public:
    explicit ViewerPictureView(QWidget *parent);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    // Where the picture is drawn, in the view's coordinates; null without a picture.
    QRect targetRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace screen_sharing_gui_impl
