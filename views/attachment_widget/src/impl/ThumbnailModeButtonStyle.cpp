/*
 * Styles a round icon button whose circle keeps its size while the split between icon and padding
 * depends on which button it is. Padding and icon size both come from padding(), so they add up to
 * the same 48 dip.
 */
#include "impl/ThumbnailModeButtonStyle.h"

#include "widgets/button/MButton.h"

namespace attachment_widget_impl {

namespace {

constexpr int ButtonSizeInDip = 48;

} // namespace

ThumbnailModeButtonStyle::ThumbnailModeButtonStyle(MButton *button)
    : MButtonStyleLight(button)
    , m_button(button)
{
}

int ThumbnailModeButtonStyle::padding() const
{
    // Read on each call, so a name set after the style was created still counts.
    const QString name = m_button->objectName();
    if (name == QLatin1String("open_downloaded_attachment_btn"))
        return 2;
    if (name == QLatin1String("download_attachment_btn"))
        return 10;
    return 4;
}

QColor ThumbnailModeButtonStyle::iconColor(const MButton *) const
{
    return QColor(239, 239, 239);
}

QColor ThumbnailModeButtonStyle::bgColor(const MButton *button) const
{
    return QColor(0, 0, 0, button->testAttribute(Qt::WA_UnderMouse) ? 128 : 96);
}

QMargins ThumbnailModeButtonStyle::paddingInDip() const
{
    const int p = padding();
    return QMargins(p, p, p, p);
}

QSize ThumbnailModeButtonStyle::iconSizeInDip() const
{
    // The icon side is 44, 28 or 40 dip for a padding of 2, 10 or 4.
    const int side = ButtonSizeInDip - 2 * padding();
    return QSize(side, side);
}

double ThumbnailModeButtonStyle::borderRadiusInDip() const
{
    return ButtonSizeInDip / 2;
}

} // namespace attachment_widget_impl
