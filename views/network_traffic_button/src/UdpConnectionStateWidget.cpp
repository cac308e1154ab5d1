/*
 * Turns the login state and the aliveness of the UDP channel into one icon colour. The login,
 * aliveness and palette signals and one model event all end in refresh, which reads the current
 * state afresh, so repeated signals give the same result. The constructor calls it once to set the
 * first colour.
 */
#include "UdpConnectionStateWidget.h"

#include "Model.h"
#include "ModelEvent.h"
#include "Network.h"
#include "core/NetworkMessageType.h"
#include "ServerInfo.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "palette/MPalette.h"
#include "widgets/base/SvgIconWidget.h"

#include <QHBoxLayout>

using network_traffic_button_impl::Msg;

UdpConnectionStateWidget::UdpConnectionStateWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_iconWidget(new SvgIconWidget(Glyphs::udp(), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_iconWidget);
    setToolTip(Msg::udp_connection_state_tooltip());

    Network *network = viewContext->network();
    connect(viewContext->model(), &Model::modelEvent, this, &UdpConnectionStateWidget::onModelEvent);
    connect(network, &Network::loginStatusChanged, this, &UdpConnectionStateWidget::refresh);
    connect(network, &Network::udpConnectionAlivenessChanged, this, &UdpConnectionStateWidget::refresh);
    // The scheme's own green, red and grey.
    connect(MPalette::instance(this), &MPalette::changed, this, &UdpConnectionStateWidget::refresh);
    refresh();
}

void UdpConnectionStateWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::MyUserIntercomSummaryChanged)
        refresh();
}

void UdpConnectionStateWidget::refresh()
{
    const MPalette *palette = MPalette::instance(this);
    const Network *network = m_viewContext->network();
    // The login check comes first: what the server supports and whether UDP is alive are read only
    // while logged in.
    if (!network->isLoggedIn()) {
        setIconColor(palette->neutral2());
        return;
    }
    const client_server_protocol::NetworkMessageType udpPing(client_server_protocol::NetworkMessageType::UdpPingRequest);
    if (network->serverInfo().isNetworkMessageTypeSupportedByServer(udpPing)) {
        setIconColor(network->isUdpConnectionAlive() ? palette->green() : palette->red());
        return;
    }
    // Without UDP pings the aliveness tells nothing, so the icon turns grey and is hidden; no
    // branch here shows it again.
    setIconColor(palette->neutral2());
    hide();
}

void UdpConnectionStateWidget::setIconColor(const QColor &color)
{
    // Kept beside the icon so that iconColor can report it.
    m_iconColor = color;
    m_iconWidget->setColor(color);
}
