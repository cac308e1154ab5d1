#pragma once

#include <QImage>
#include <QMetaType>
#include <QPoint>
#include <QRect>

// One captured picture: its number since the producer started, the image at the
// screen's physical resolution (its device pixel ratio set), the screen's logical DPI,
// the captured area in logical desktop coordinates and the cursor relative to it.
class ScreenCaptureFrame
{
public:
    ScreenCaptureFrame() = default;
    ScreenCaptureFrame(quint32 frameNumber, const QImage &image, int dpi, const QRect &captureRect,
                       const QPoint &cursorPos);

    quint32 frameNumber() const { return m_frameNumber; }
    const QImage &image() const { return m_image; }
    int dpi() const { return m_dpi; }
    QRect captureRect() const { return m_captureRect; }
    QPoint cursorPos() const { return m_cursorPos; }

private:
    quint32 m_frameNumber = 0;
    QImage m_image;
    int m_dpi = 96;
    QRect m_captureRect;
    QPoint m_cursorPos;
};

Q_DECLARE_METATYPE(ScreenCaptureFrame)
