#pragma once

#include "widgets/mmenu/MMenu.h"

class MLabel;
class SvgIconWidget;
class ViewContext;

namespace intercom_view_kit_impl {

// Names the problem of the profile's UDP channel; closes itself once the channel works.
class IntercomUDPConnectionPopup : public MMenu
{
    Q_OBJECT

public:
    IntercomUDPConnectionPopup(ViewContext *viewContext, QWidget *parent);

    SvgIconWidget *iconWidget() const { return m_icon; }
    MLabel *titleLabel() const { return m_title; }
    MLabel *descriptionLabel() const { return m_description; }

    void refresh();
    QSize sizeHint() const override;

private:
    ViewContext *m_viewContext;
    SvgIconWidget *m_icon;
    MLabel *m_title;
    MLabel *m_description;
};

} // namespace intercom_view_kit_impl
