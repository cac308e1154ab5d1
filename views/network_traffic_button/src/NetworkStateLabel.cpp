#include "NetworkStateLabel.h"

#include "Network.h"
#include "NetworkState.h"
#include "ViewContext.h"
#include "misc/NetworkTrafficStatistician.h"

NetworkStateLabel::NetworkStateLabel(ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_network(viewContext->network())
{
    setTextElidingEnabled(true);
    connect(m_network, &Network::networkStateChanged, this, &NetworkStateLabel::refresh);
    connect(viewContext->networkTrafficStatistician(), &NetworkTrafficStatistician::networkTrafficStatsChanged, this,
            &NetworkStateLabel::refresh);
    refresh();
}

void NetworkStateLabel::refresh()
{
    setText(m_network->networkState().displayName());
}
