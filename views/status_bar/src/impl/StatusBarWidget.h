#pragma once

#include <QWidget>

class NetworkStateLabel;
class NetworkTrafficButton;
class UdpConnectionStateWidget;
class ViewContext;

namespace status_bar_impl {

// The status bar's indicators in a row: the connection state on the left, the UDP icon
// and the traffic button on the right.
class StatusBarWidget : public QWidget
{
    Q_OBJECT

public:
    StatusBarWidget(ViewContext *viewContext, QWidget *parent);

    NetworkStateLabel *networkStateLabel() const { return m_networkStateLabel; }
    UdpConnectionStateWidget *udpConnectionStateWidget() const { return m_udpConnectionStateWidget; }
    NetworkTrafficButton *networkTrafficButton() const { return m_networkTrafficButton; }

private:
    ViewContext *m_viewContext;
    NetworkStateLabel *m_networkStateLabel;
    UdpConnectionStateWidget *m_udpConnectionStateWidget;
    NetworkTrafficButton *m_networkTrafficButton;
};

} // namespace status_bar_impl
