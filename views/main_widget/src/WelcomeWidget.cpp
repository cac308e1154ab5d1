#include "WelcomeWidget.h"

#include "AppContext.h"
#include "Network.h"
#include "NetworkFactory.h"
#include "OverallMenuMaker.h"
#include "UserLoginDialog.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QPointer>
#include <QTimer>

WelcomeWidget::WelcomeWidget(Profile *profile, AppContext *appContext, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_appContext(appContext)
    , m_network(NetworkFactory::createNetwork(profile, this))
{
    showLoginDialog();
    connect(m_network, &Network::networkStateChanged, this, &WelcomeWidget::onNetworkStateChanged);
}

void WelcomeWidget::showLoginDialog()
{
    ToolWidget *dialog = UserLoginDialog::popup(m_profile, m_network, m_appContext, this);
    if (!dialog)
        return;
    // The dialog is all this widget shows. It goes when the network is logged in, and
    // this widget with it once a main widget has taken the network over; should this
    // widget stay (no main widget could be made), the form comes back.
    connect(dialog, &QObject::destroyed, this, [this, network = QPointer<Network>(m_network)] {
        QTimer::singleShot(0, this, [this, network] {
            if (network && network->parent() == this)
                showLoginDialog();
        });
    });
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
