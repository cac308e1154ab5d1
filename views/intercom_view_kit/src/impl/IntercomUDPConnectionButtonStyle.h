/*
 * Declares a round button style whose colours all follow a single settable colour.
 */
#pragma once

#include "widgets/button/MButtonStyle.h"

namespace intercom_view_kit_impl {

// The small "udp" button in the colour of the UDP status.
class IntercomUDPConnectionButtonStyle : public MButtonStyleRound
{
    Q_OBJECT

public:
    explicit IntercomUDPConnectionButtonStyle(QObject *parent = nullptr);

    const QColor &color() const { return m_color; }
    // Emits changed() when the colour differs from the current one.
    void setColor(const QColor &color);

    QColor iconColor(const MButton *button) const override;
    QColor textColor(const MButton *button) const override;
    QColor borderColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;
    double borderWidthInDip() const override;

private:
    // An invalid QColor until the first setColor() call, so a colour should be set before the
    // button is painted.
    QColor m_color;
};

} // namespace intercom_view_kit_impl
