#pragma once

#include <QImage>
#include <QMetaType>
#include <QPoint>
#include <QRect>

// A numbered captured frame: the pixels, the DPI of the screen they come from, the
// logical desktop rectangle they show and the pointer relative to that rectangle.
struct ScreenCaptureFrame
{
    ScreenCaptureFrame() = default;
    ScreenCaptureFrame(quint32 frameNumber, const QImage &image, int dpi, const QRect &captureRect,
                       const QPoint &cursorPos)
        : frameNumber(frameNumber)
        , image(image)
        , dpi(dpi)
        , captureRect(captureRect)
        , cursorPos(cursorPos)
    {
    }

    // The logical size of an image: its size over its device pixel ratio, each side
    // rounded half away from zero.
    static QSize logicalSizeOf(const QImage &image);

    quint32 frameNumber = 0;
    QImage image;
    int dpi = 96;
    QRect captureRect;
    QPoint cursorPos;
};

Q_DECLARE_METATYPE(ScreenCaptureFrame)
