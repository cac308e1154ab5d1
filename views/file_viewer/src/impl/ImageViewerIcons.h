#pragma once

#include <QByteArray>

namespace file_viewer_impl {

// The viewer's own icons, drawn for it: 16 x 16 SVG documents with black round-capped
// strokes, re-coloured by the palette like every SvgIcon.
extern const QByteArray rotateLeftSvgData;
extern const QByteArray rotateRightSvgData;
extern const QByteArray flipHorizontallySvgData;
extern const QByteArray flipVerticallySvgData;
extern const QByteArray fitImageToDisplayAreaSvgData;

} // namespace file_viewer_impl
