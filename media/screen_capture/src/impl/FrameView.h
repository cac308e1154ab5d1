#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

namespace screen_capture_impl {

// The picture of a preview: the latest frame fitted into the widget with its aspect
// kept and centred; black before the first frame. The scaled copy is made once per frame.
class FrameView : public QWidget
{
    Q_OBJECT
public:
    explicit FrameView(QWidget *parent = nullptr);

    QSize sizeHintInDip() const { return m_sizeHintInDip; }
    void setSizeHintInDip(const QSize &size);
    void setFrameImage(const QImage &image);
    const QImage &frameImage() const { return m_image; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_sizeHintInDip{240, 160};
    QImage m_image;
    QImage m_scaled;
};

} // namespace screen_capture_impl
