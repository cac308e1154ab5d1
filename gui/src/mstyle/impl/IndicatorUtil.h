#pragma once

#include <QStyle>

class QPainter;
class QStyleOption;
class QWidget;

namespace mstyle_impl {

// What the check box and radio button drawers share.
class IndicatorUtil
{
public:
    IndicatorUtil() = delete;

    static bool isMenu(const QWidget *widget);
    // The colour of a check mark or radio dot: HighlightedText on a selected row, else
    // text level 0, or level 2 when disabled.
    static QColor markColor(const QStyleOption *option, const QWidget *widget);
    // The indicator at the left of the button option and the label after it, drawn through
    // the application style.
    static void drawButtonControl(const QStyle *proxyStyle, QStyle *baseStyle, QStyle::ControlElement element,
                                  const QStyleOption *option, QPainter *painter, const QWidget *widget);
    // The Base colour of the widget's palette, Disabled when the option is.
    static QColor enabledGroupBase(const QStyleOption *option, const QWidget *widget);
};

} // namespace mstyle_impl
