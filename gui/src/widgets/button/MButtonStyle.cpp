/*
 * Answers what a button should look like: colours, font, icon size, padding and border. The base
 * style gives a filled, bordered look; the light style drops the border and fills only when
 * pressed or checked, and further styles mostly adjust metrics. Answers are computed from the
 * button passed in and its palette, with no state kept per button, so one shared instance can
 * serve many buttons.
 */
#include "widgets/button/MButtonStyle.h"

#include "color/ColorUtil.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/button/MButton.h"

namespace {

// Shared styles live until the process ends; they are never parented.
template<typename Style>
Style *sharedStyle()
{
    // Deriving a local type lets the allocation work even for a style whose constructor is
    // protected.
    struct Shared : Style
    {
    };
    // Each Style type gets its own instance, created on first use.
    static Style *style = new Shared;
    return style;
}

MPalette *paletteOf(const MButton *button)
{
    return MPalette::instance(button);
}

bool isUnderMouse(const MButton *button)
{
    // MButton sets this attribute from its click watcher's hover signal.
    return button->testAttribute(Qt::WA_UnderMouse);
}

QFont steppedFont(const MButton *button, int steps)
{
    // Steps a copy of the button's own font, so a font set on the button still counts and is not
    // altered.
    QFont font = button->font();
    FontUtil::stepFontSize(steps, &font, nullptr);
    return font;
}

} // namespace

MButtonStyleBase::MButtonStyleBase(QObject *parent)
    : QObject(parent)
{
}

MButtonStyleBase *MButtonStyleBase::global()
{
    return sharedStyle<MButtonStyleBase>();
}

QColor MButtonStyleBase::iconColor(const MButton *) const
{
    // A default-built colour is invalid, so callers can tell it from a real one with isValid().
    return QColor();
}

bool MButtonStyleBase::isTextUnderIcon() const
{
    return false;
}

QFont MButtonStyleBase::font(const MButton *button) const
{
    return button->font();
}

QColor MButtonStyleBase::textColor(const MButton *button) const
{
    const MPalette *p = paletteOf(button);
    if (!button->isEnabled())
        return p->text(5);
    return isUnderMouse(button) ? p->text(0) : p->text(1);
}

QColor MButtonStyleBase::borderColor(const MButton *button) const
{
    // Goes through the virtual textColor(), so a subclass that changes the text colour changes
    // this border too. Enabled buttons get half the alpha: 255 becomes 127.
    QColor color = textColor(button);
    if (button->isEnabled())
        color.setAlpha(color.alpha() / 2);
    return color;
}

QColor MButtonStyleBase::bgColor(const MButton *button) const
{
    const MPalette *p = paletteOf(button);
    const bool dark = p->isDark();
    // Handled first, so a disabled button shows no checked, hover or pressed shade.
    if (!button->isEnabled())
        return dark ? p->bg(2) : p->bg(1);
    QList<QColor> layers{dark ? p->bg(3) : p->bg(2)};
    const QColor overlay = dark ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16);
    // Each active state adds one more faint overlay, so the states add up: a checked button under
    // the mouse has the base colour plus two overlays. White overlays lighten a dark theme and
    // black ones darken a light theme.
    for (bool state : {button->isChecked(), isUnderMouse(button), button->isDown()}) {
        if (state)
            layers.append(overlay);
    }
    return ColorUtil::combineColors(layers);
}

QSize MButtonStyleBase::iconSizeInDip() const
{
    return QSize(16, 16);
}

QMargins MButtonStyleBase::paddingInDip() const
{
    return QMargins(12, 6, 12, 6);
}

double MButtonStyleBase::borderWidthInDip() const
{
    // Comes to exactly one pixel at 150% scaling, since 2/3 * 1.5 = 1.
    return 2.0 / 3.0;
}

double MButtonStyleBase::borderRadiusInDip() const
{
    return 6;
}

MButtonStyleLight::MButtonStyleLight(QObject *parent)
    : MButtonStyleBase(parent)
{
}

MButtonStyleLight *MButtonStyleLight::global()
{
    return sharedStyle<MButtonStyleLight>();
}

QColor MButtonStyleLight::textColor(const MButton *button) const
{
    const MPalette *p = paletteOf(button);
    if (!button->isEnabled())
        return p->text(5);
    // White is meant to sit on the highlight colour that bgColor() gives a checked button.
    if (button->isChecked())
        return QColor(255, 255, 255);
    return isUnderMouse(button) ? p->text(0) : p->text(1);
}

QColor MButtonStyleLight::bgColor(const MButton *button) const
{
    const MPalette *p = paletteOf(button);
    // Tested before the checked state, so pressing a checked button is still visible.
    if (button->isEnabled() && button->isDown())
        return p->text(5);
    if (button->isChecked()) {
        const QColor highlight = p->qpalette().color(QPalette::Highlight);
        // Qt multiplies the HSV value by 1.1 here, so a value of 200 becomes 220 under the mouse.
        return isUnderMouse(button) ? highlight.lighter(110) : highlight;
    }
    // Fully transparent, which lets the parent's background show, such as the rounded strip of
    // MButtonBar.
    return QColor(0, 0, 0, 0);
}

QMargins MButtonStyleLight::paddingInDip() const
{
    return QMargins(4, 4, 4, 4);
}

double MButtonStyleLight::borderWidthInDip() const
{
    // Besides removing the border, zero makes MButton::refreshCursorStyle() choose the hand
    // cursor.
    return 0;
}

MButtonStyleBuddy *MButtonStyleBuddy::global()
{
    return sharedStyle<MButtonStyleBuddy>();
}

QSize MButtonStyleBuddy::iconSizeInDip() const
{
    return QSize(18, 18);
}

QMargins MButtonStyleBuddy::paddingInDip() const
{
    return QMargins(1, 1, 1, 1);
}

double MButtonStyleBuddy::borderRadiusInDip() const
{
    // Follows the icon size. The icon with its padding is 18 + 1 + 1 = 20 dip wide, so this radius
    // is well over half of that.
    return iconSizeInDip().width();
}

MButtonStyleButtonBar::MButtonStyleButtonBar(QObject *parent)
    : MButtonStyleLight(parent)
{
}

MButtonStyleButtonBar *MButtonStyleButtonBar::global()
{
    return sharedStyle<MButtonStyleButtonBar>();
}

QMargins MButtonStyleButtonBar::paddingInDip() const
{
    // Wide at the sides and tight above and below, which keeps a row of segments low.
    return QMargins(8, 2, 8, 2);
}

MButtonStyleLightLarge::MButtonStyleLightLarge(QObject *parent)
    : MButtonStyleLight(parent)
{
}

MButtonStyleLightLarge *MButtonStyleLightLarge::global()
{
    return sharedStyle<MButtonStyleLightLarge>();
}

QFont MButtonStyleLightLarge::font(const MButton *button) const
{
    return steppedFont(button, 3);
}

QSize MButtonStyleLightLarge::iconSizeInDip() const
{
    return QSize(22, 22);
}

QMargins MButtonStyleLightLarge::paddingInDip() const
{
    // With the 22 dip icon this makes an icon-only box of 22 + 6 + 6 = 34 dip.
    return QMargins(6, 6, 6, 6);
}

MButtonStyleLightSmall::MButtonStyleLightSmall(QObject *parent)
    : MButtonStyleLight(parent)
{
}

MButtonStyleLightSmall *MButtonStyleLightSmall::global()
{
    return sharedStyle<MButtonStyleLightSmall>();
}

QFont MButtonStyleLightSmall::font(const MButton *button) const
{
    return steppedFont(button, -2);
}

QSize MButtonStyleLightSmall::iconSizeInDip() const
{
    return QSize(10, 10);
}

QMargins MButtonStyleLightSmall::paddingInDip() const
{
    // With the 10 dip icon this makes an icon-only box of 10 + 3 + 3 = 16 dip.
    return QMargins(3, 3, 3, 3);
}

MButtonStyleLink *MButtonStyleLink::global()
{
    return sharedStyle<MButtonStyleLink>();
}

QColor MButtonStyleLink::textColor(const MButton *button) const
{
    const MPalette *p = paletteOf(button);
    if (!button->isEnabled())
        return p->text(5);
    if (button->isChecked())
        return QColor(255, 255, 255);
    // Hover is shown through the text, as the background stays transparent in every state.
    return isUnderMouse(button) ? p->link().lighter(150) : p->link();
}

QColor MButtonStyleLink::bgColor(const MButton *) const
{
    return QColor(0, 0, 0, 0);
}

MButtonStyleRound::MButtonStyleRound(QObject *parent)
    : MButtonStyleLight(parent)
{
}

MButtonStyleRound *MButtonStyleRound::global()
{
    return sharedStyle<MButtonStyleRound>();
}

QMargins MButtonStyleRound::paddingInDip() const
{
    return QMargins(6, 6, 6, 6);
}

double MButtonStyleRound::borderRadiusInDip() const
{
    // Far above half of an icon-only box, which is 16 + 6 + 6 = 28 dip and so has a half side of
    // 14.
    return 50;
}

MButtonStyleTitleBar *MButtonStyleTitleBar::global()
{
    return sharedStyle<MButtonStyleTitleBar>();
}

QSize MButtonStyleTitleBar::iconSizeInDip() const
{
    return QSize(24, 24);
}

double MButtonStyleTitleBar::borderRadiusInDip() const
{
    // Square corners, unlike the base style's radius of 6.
    return 0;
}
