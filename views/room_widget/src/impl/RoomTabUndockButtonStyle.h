#pragma once

#include "widgets/button/MButtonStyle.h"

#include <QPointer>

class DockTabWidget;

namespace room_widget_impl {

// The undock button of one tab: drawn in the highlighted-text colour while its page is
// the current one, so that it stays visible on the current tab's colour.
class RoomTabUndockButtonStyle : public MButtonStyleLightSmall
{
    Q_OBJECT

public:
    RoomTabUndockButtonStyle(DockTabWidget *tabWidget, QWidget *page, QObject *parent);

    QColor textColor(const MButton *button) const override;

private:
    QPointer<DockTabWidget> m_tabWidget;
    QPointer<QWidget> m_page;
};

} // namespace room_widget_impl
