/*
 * Wraps the traffic graph in a clickable widget that opens the larger traffic popup. The graph
 * fills the whole area, and a click watcher supplies the hover and press highlights as well as the
 * click itself.
 */
#include "NetworkTrafficButton.h"

#include "dpi/DpiInfo.h"
#include "impl/NetworkTrafficWidget.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QHBoxLayout>

using network_traffic_button_impl::NetworkTrafficWidget;

NetworkTrafficButton::NetworkTrafficButton(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_graph(new NetworkTrafficWidget(viewContext, this))
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            [this] { NetworkTrafficWidget::popup(m_viewContext); });
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_graph);
}

// The width is ten times the scaled height: 120 by 12 pixels at a scale of 1.
QSize NetworkTrafficButton::sizeHint() const
{
    const int h = DpiInfo(this).dipToLogicalY(12);
    return QSize(10 * h, h);
}

QSize NetworkTrafficButton::minimumSizeHint() const
{
    return sizeHint();
}
