#pragma once

#include "widgets/button/MButton.h"

#include <QPointer>

class ViewContext;

namespace intercom_view_kit_impl {

class IntercomUDPConnectionButtonStyle;
class IntercomUDPConnectionPopup;

// Shown while the profile's UDP channel is not known to work; a click tells why.
class IntercomUDPConnectionButton : public MButton
{
    Q_OBJECT

public:
    IntercomUDPConnectionButton(ViewContext *viewContext, QWidget *parent);

    IntercomUDPConnectionButtonStyle *udpStyle() const { return m_style; }
    IntercomUDPConnectionPopup *popup() const;

    void refresh();
    void showConnectionInfo();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    ViewContext *m_viewContext;
    IntercomUDPConnectionButtonStyle *m_style;
    QPointer<IntercomUDPConnectionPopup> m_popup;
};

} // namespace intercom_view_kit_impl
