#include "NetworkStateLabel.h"

#include "Network.h"
#include "NetworkState.h"
#include "ViewContext.h"
#include "misc/NetworkTrafficStatistician.h"

NetworkStateLabel::NetworkStateLabel(ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_network(viewContext->network())
    , m_statistician(viewContext->networkTrafficStatistician())
{
    setTextElidingEnabled(true);
    connect(m_network, &Network::networkStateChanged, this, &NetworkStateLabel::refresh);
    refresh();
}

// The text is set anew at every traffic sample while the label is shown; a hidden label
// does not keep the statistician ticking.
void NetworkStateLabel::showEvent(QShowEvent *event)
{
    connect(m_statistician, &NetworkTrafficStatistician::networkTrafficStatsChanged, this,
            &NetworkStateLabel::refresh, Qt::UniqueConnection);
    refresh();
    MLabel::showEvent(event);
}

void NetworkStateLabel::hideEvent(QHideEvent *event)
{
    disconnect(m_statistician, &NetworkTrafficStatistician::networkTrafficStatsChanged, this,
               &NetworkStateLabel::refresh);
    MLabel::hideEvent(event);
}

void NetworkStateLabel::refresh()
{
    setText(m_network->networkState().displayName());
}
