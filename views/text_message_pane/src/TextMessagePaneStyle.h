#pragma once

#include <QColor>
#include <QGradient>
#include <QImage>

namespace text_message_pane {

// The background of a message pane.
class TextMessagePaneStyle
{
public:
    enum BackgroundType { PlainColor = 0, Gradient = 1, Image = 2 };
    enum ImagePlacement { TopLeft = 0, Tiled = 1, Stretched = 2, Covering = 3 };

    int backgroundType = PlainColor;
    // For images only.
    int imagePlacement = TopLeft;
    // Invalid: the palette's default.
    QColor color;
    QGradient gradient;
    QImage image;
};

} // namespace text_message_pane
