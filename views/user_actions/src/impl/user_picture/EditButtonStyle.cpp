/*
 * Derives the button's look from its current size: padding and corner radius are computed on
 * request from the shorter side, so a resize needs no stored values updated, just a notice that
 * they changed.
 */
#include "impl/user_picture/EditButtonStyle.h"

#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"

#include <QEvent>

namespace user_actions_impl {

namespace {

// Out of 255, so the black lets two thirds of the picture through.
constexpr int BackgroundAlpha = 85;

} // namespace

EditButtonStyle::EditButtonStyle(MButton *button) : MButtonStyleLight(button), m_button(button)
{
}

bool EditButtonStyle::eventFilter(QObject *watched, QEvent *event)
{
    // The style must be installed as the button's event filter for this to run.
    if (watched == m_button && event->type() == QEvent::Resize) {
        m_button->updateGeometry();
        emit changed();
    }
    return MButtonStyleLight::eventFilter(watched, event);
}

QColor EditButtonStyle::iconColor(const MButton *) const
{
    return Qt::white;
}

QColor EditButtonStyle::bgColor(const MButton *) const
{
    return QColor(0, 0, 0, BackgroundAlpha);
}

int EditButtonStyle::smallerSideInDip() const
{
    const DpiInfo dpi(m_button);
    return qMin(dpi.logicalToDipX(m_button->width()), dpi.logicalToDipX(m_button->height()));
}

QMargins EditButtonStyle::paddingInDip() const
{
    const int rest = smallerSideInDip() - iconSizeInDip().width();
    // A shorter side of 96 and an icon of 24 give a padding of 36. An icon as large as the button
    // or larger gives 0, not a negative padding.
    const int padding = rest < 2 ? 0 : rest / 2;
    return QMargins(padding, padding, padding, padding);
}

double EditButtonStyle::borderRadiusInDip() const
{
    return smallerSideInDip();
}

} // namespace user_actions_impl
