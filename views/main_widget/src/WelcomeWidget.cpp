#include "WelcomeWidget.h"

#include "AppContext.h"
#include "Network.h"
#include "NetworkFactory.h"
#include "OverallMenuMaker.h"
#include "UserLoginDialog.h"

WelcomeWidget::WelcomeWidget(Profile *profile, AppContext *appContext, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_appContext(appContext)
    , m_network(NetworkFactory::createNetwork(profile, this))
{
    UserLoginDialog::popup(profile, m_network, appContext, this);
    connect(m_network, &Network::networkStateChanged, this, &WelcomeWidget::onNetworkStateChanged);
}

bool WelcomeWidget::isWelcomeWidget(const QWidget *widget)
{
    return qobject_cast<const WelcomeWidget *>(widget) != nullptr;
}

QMenuBar *WelcomeWidget::createMenuBar(QWidget *parent)
{
    return OverallMenuMaker::createWelcomeWidgetMenuBar(m_appContext->globalActions(), parent);
}

void WelcomeWidget::onNetworkStateChanged()
{
    if (m_network->networkState() == NetworkState::LoggedIn)
        emit replaceWithMainWidgetRequested(this);
}
