#pragma once

#include "VideoFrame.h"

#include <QImage>
#include <QWidget>

namespace media_device_view_kit_impl {

// The live picture of a camera, cropped to fill the widget; black until a frame comes,
// with the placeholder text (when there is one) in its middle.
class CameraViewportWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CameraViewportWidget(QWidget *parent);

    QSize minimumSizeHint() const override;
    const QImage &picture() const { return m_picture; }
    const QString &placeholderText() const { return m_placeholderText; }
    void setPlaceholderText(const QString &text);

public slots:
    void setVideoFrame(const av_media_kit::VideoFrame &frame);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    av_media_kit::VideoFrame m_frame;
    QImage m_picture;
    QString m_placeholderText;
};

} // namespace media_device_view_kit_impl
