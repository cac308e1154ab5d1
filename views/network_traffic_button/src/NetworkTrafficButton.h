#pragma once

#include <QWidget>

class ViewContext;

namespace network_traffic_button_impl {
class NetworkTrafficWidget;
}

// A miniature of the profile's live traffic graph in the status bar; a left click opens
// the full graph.
class NetworkTrafficButton : public QWidget
{
    Q_OBJECT

public:
    NetworkTrafficButton(ViewContext *viewContext, QWidget *parent);

    network_traffic_button_impl::NetworkTrafficWidget *graph() const { return m_graph; }

    // Ten times as wide as its height of 12 dip.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    ViewContext *m_viewContext;
    network_traffic_button_impl::NetworkTrafficWidget *m_graph;
};
