/*
 * Creates the three indicators and lays them out in one row, with sizes converted from dips for
 * the widget's screen.
 */
#include "impl/StatusBarWidget.h"

#include "NetworkStateLabel.h"
#include "NetworkTrafficButton.h"
#include "UdpConnectionStateWidget.h"
#include "dpi/DpiInfo.h"
#include "widgets/layout/HSpacerItem.h"

#include <QHBoxLayout>

namespace status_bar_impl {

namespace {

constexpr int VerticalMarginDip = 2;
constexpr int LeftGapDip = 4;

} // namespace

StatusBarWidget::StatusBarWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_networkStateLabel(new NetworkStateLabel(viewContext, this))
    , m_udpConnectionStateWidget(new UdpConnectionStateWidget(viewContext, this))
    , m_networkTrafficButton(new NetworkTrafficButton(viewContext, this))
{
    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    // No side margins: the left gap is a spacer item, and the right one comes from the width the
    // parent sets.
    layout->setContentsMargins(0, dpi.dipToLogicalY(VerticalMarginDip), 0, dpi.dipToLogicalY(VerticalMarginDip));
    layout->addItem(new HSpacerItem(dpi.dipToLogicalX(LeftGapDip), layout));
    layout->addWidget(m_networkStateLabel);
    // Takes up the spare width, so the traffic button stays at the right edge even when the UDP
    // widget is hidden.
    layout->addStretch();
    layout->addWidget(m_udpConnectionStateWidget);
    layout->addWidget(m_networkTrafficButton);
}

} // namespace status_bar_impl
