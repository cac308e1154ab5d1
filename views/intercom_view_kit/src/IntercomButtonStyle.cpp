/*
 * Picks colours, icon size and padding for round buttons from two optional backgrounds, where an
 * invalid QColor leaves the choice to the light base style. The static functions each hand out one
 * shared instance, made on the first call and kept for the life of the process, so callers must
 * not delete it. Enabled, checked, hover and pressed states are read from the button on each
 * colour query, which is why many buttons can share a style.
 */
#include "IntercomButtonStyle.h"

#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

namespace {

const QColor &purple()
{
    static const QColor color = QColor::fromRgb(0x75, 0x15, 0xC2);
    return color;
}

const QColor &red()
{
    static const QColor color = QColor::fromRgb(0xFF, 0x45, 0x3A);
    return color;
}

const QColor &green()
{
    static const QColor color = QColor::fromRgb(0x4F, 0xA5, 0x00);
    return color;
}

const QColor &silver()
{
    static const QColor color = QColor::fromRgb(0xD0, 0xD0, 0xD0);
    return color;
}

// The background of a disabled or transparent button.
QColor neutralBg(const MPalette *palette)
{
    return palette->text(palette->isDark() ? 6 : 8);
}

} // namespace

IntercomButtonStyle::IntercomButtonStyle(const QColor &uncheckedBgColor, const QColor &checkedBgColor, bool large)
    : m_uncheckedBgColor(uncheckedBgColor)
    , m_checkedBgColor(checkedBgColor)
    , m_large(large)
{
}

IntercomButtonStyle *IntercomButtonStyle::blueWhenChecked()
{
    static IntercomButtonStyle *style = new IntercomButtonStyle(QColor(), QColor(), false);
    return style;
}

IntercomButtonStyle *IntercomButtonStyle::blueWhenCheckedLarge()
{
    static IntercomButtonStyle *style = new IntercomButtonStyle(QColor(), QColor(), true);
    return style;
}

IntercomButtonStyle *IntercomButtonStyle::purpleWhenChecked()
{
    static IntercomButtonStyle *style = new IntercomButtonStyle(QColor(), purple(), false);
    return style;
}

IntercomButtonStyle *IntercomButtonStyle::purpleWhenCheckedLarge()
{
    static IntercomButtonStyle *style = new IntercomButtonStyle(QColor(), purple(), true);
    return style;
}

IntercomButtonStyle *IntercomButtonStyle::redWhenChecked()
{
    static IntercomButtonStyle *style = new IntercomButtonStyle(QColor(), red(), false);
    return style;
}

IntercomButtonStyle *IntercomButtonStyle::redLarge()
{
    static IntercomButtonStyle *style = new IntercomButtonStyle(red(), QColor(), true);
    return style;
}

IntercomButtonStyle *IntercomButtonStyle::greenLarge()
{
    static IntercomButtonStyle *style = new IntercomButtonStyle(green(), QColor(), true);
    return style;
}

IntercomButtonStyle *IntercomButtonStyle::silverLarge()
{
    static IntercomButtonStyle *style = new IntercomButtonStyle(silver(), QColor(), true);
    return style;
}

QColor IntercomButtonStyle::textColor(const MButton *button) const
{
    const MPalette *palette = MPalette::instance(button);
    if (!button->isEnabled())
        return palette->text(palette->isDark() ? 3 : 5);
    // Looks at the unchecked background alone: a style with just a checked colour, such as
    // purpleWhenChecked(), keeps the base text colour even while checked.
    if (!m_uncheckedBgColor.isValid())
        return MButtonStyleLight::textColor(button);
    // Silver is the one light background here, so it gets black text while red and green get
    // white.
    return m_uncheckedBgColor == silver() ? QColor(Qt::black) : QColor(Qt::white);
}

QColor IntercomButtonStyle::bgColor(const MButton *button) const
{
    const MPalette *palette = MPalette::instance(button);
    if (!button->isEnabled())
        return neutralBg(palette);
    QColor color = MButtonStyleLight::bgColor(button);
    // An invalid colour leaves the base background in place, so blueWhenChecked(), which sets
    // neither, takes both states from MButtonStyleLight.
    if (button->isChecked() && m_checkedBgColor.isValid())
        color = m_checkedBgColor;
    else if (!button->isChecked() && m_uncheckedBgColor.isValid())
        color = m_uncheckedBgColor;
    // Must come before the lightening: lighter() raises brightness but keeps alpha, so a fully
    // transparent colour would stay invisible under the mouse.
    if (color.alpha() == 0)
        color = neutralBg(palette);
    // Hover and press add up: silver has brightness 208, which becomes about 229 under the mouse
    // and about 252 when also pressed.
    if (button->testAttribute(Qt::WA_UnderMouse))
        color = color.lighter(110);
    if (button->isDown())
        color = color.lighter(110);
    return color;
}

QSize IntercomButtonStyle::iconSizeInDip() const
{
    return m_large ? QSize(18, 18) : MButtonStyleRound::iconSizeInDip();
}

QMargins IntercomButtonStyle::paddingInDip() const
{
    return m_large ? QMargins(10, 10, 10, 10) : MButtonStyleRound::paddingInDip();
}
