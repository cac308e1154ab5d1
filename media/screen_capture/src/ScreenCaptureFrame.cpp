/*
 * Registers the frame type with Qt's meta-type system at load time and converts an image's pixel
 * size to its logical size.
 */
#include "ScreenCaptureFrame.h"

#include <cmath>

namespace {

const int s_frameMetaType = qRegisterMetaType<ScreenCaptureFrame>("ScreenCaptureFrame");

} // namespace

QSize ScreenCaptureFrame::logicalSizeOf(const QImage &image)
{
    const double ratio = image.devicePixelRatio();
    return QSize(int(std::round(image.width() / ratio)), int(std::round(image.height() / ratio)));
}
