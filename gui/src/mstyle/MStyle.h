#pragma once

#include <QProxyStyle>

// The application style: a proxy over the style the application had before. A fixed set
// of elements is drawn by the program's own drawers; a few metrics, hints, sizes,
// rectangles and standard icons are the program's; everything else is the base style's.
class MStyle : public QProxyStyle
{
public:
    // The style over the base style; the caller owns it (QApplication::setStyle takes it
    // over) and it owns the base style.
    static MStyle *createInstance(QStyle *baseStyle);

    explicit MStyle(QStyle *baseStyle);
};
