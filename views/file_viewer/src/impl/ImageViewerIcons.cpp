#include "impl/ImageViewerIcons.h"

namespace file_viewer_impl {

namespace {

QByteArray svg(const char *body)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
                      "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.2\" stroke-linecap=\"round\" "
                      "stroke-linejoin=\"round\">")
        + body + "</g></svg>";
}

} // namespace

// An arrowhead at the upper left, a line to the right bending down in a quarter arc; "90".
const QByteArray rotateLeftSvgData = svg("<path d=\"M2 3 H9 A5 5 0 0 1 14 8 V9\"/>"
                                         "<path d=\"M4 1 L2 3 L4 5\"/>"
                                         "<path d=\"M6 11 H3 V8 H6 V14 H3\"/>"
                                         "<path d=\"M8 8 H11 V14 H8 Z\"/>");

// The mirror image: the arrowhead at the upper right, the bend on the left.
const QByteArray rotateRightSvgData = svg("<path d=\"M14 3 H7 A5 5 0 0 0 2 8 V9\"/>"
                                          "<path d=\"M12 1 L14 3 L12 5\"/>"
                                          "<path d=\"M8 11 H5 V8 H8 V14 H5\"/>"
                                          "<path d=\"M10 8 H13 V14 H10 Z\"/>");

// A dashed vertical axis between an outlined and a filled right triangle.
const QByteArray flipHorizontallySvgData = svg("<path d=\"M8 1 V15\" stroke-dasharray=\"1.5 1.5\"/>"
                                               "<path d=\"M6.5 3 V13 H1.5 Z\"/>"
                                               "<path d=\"M9.5 3 V13 H14.5 Z\" fill=\"#000000\"/>");

// A dashed horizontal axis between an outlined triangle below and a filled one above.
const QByteArray flipVerticallySvgData = svg("<path d=\"M1 8 H15\" stroke-dasharray=\"1.5 1.5\"/>"
                                             "<path d=\"M3 9.5 H13 V14.5 Z\"/>"
                                             "<path d=\"M3 6.5 H13 V1.5 Z\" fill=\"#000000\"/>");

// A square frame around a diagonal double-headed arrow.
const QByteArray fitImageToDisplayAreaSvgData = svg("<rect x=\"1.5\" y=\"1.5\" width=\"13\" height=\"13\" rx=\"1\"/>"
                                                    "<path d=\"M5 11 L11 5\"/>"
                                                    "<path d=\"M8 5 H11 V8\"/>"
                                                    "<path d=\"M5 8 V11 H8\"/>");

} // namespace file_viewer_impl
