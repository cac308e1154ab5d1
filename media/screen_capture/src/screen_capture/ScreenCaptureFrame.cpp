/*
 * Builds a frame from finished values, stored as given; the image shares its pixels with the
 * caller's.
 */
#include "screen_capture/ScreenCaptureFrame.h"

ScreenCaptureFrame::ScreenCaptureFrame(quint32 frameNumber, const QImage &image, int dpi, const QRect &captureRect,
                                       const QPoint &cursorPos)
    : m_frameNumber(frameNumber)
    , m_image(image)
    , m_dpi(dpi)
    , m_captureRect(captureRect)
    , m_cursorPos(cursorPos)
{
}
