/*
 * Shows one icon and one text for two sources, the network state and my own presence, and gives a
 * click the meaning that fits the network state. Both change signals end in refresh(), which reads
 * the current values from the network and the model instead of keeping a copy. A click only starts
 * something, a dialog, a logout or a menu; the display follows when the resulting change is
 * signalled.
 */
#include "impl/MyPresenceStatusButton.h"

#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "UserPool.h"
#include "ViewContext.h"
#include "ViewUtilResources.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/MyPresenceStatusContextMenu.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/label/MLabel.h"
#include "widgets/base/SvgIconWidget.h"

#include <QBoxLayout>

namespace navigation_pane_impl {

MyPresenceStatusButton::MyPresenceStatusButton(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_icon(new SvgIconWidget(this))
    , m_label(new MLabel(this))
{
    const DpiInfo dpi(this);
    m_icon->setMonochrome(false);
    m_icon->setFixedSize(dpi.dipToLogical(QSize(16, 16)));
    m_label->setTextElidingEnabled(true);
    m_label->setTextContrastLevel(1);

    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    // Left and right click share one handler, so the menu or dialog opens with either button.
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &MyPresenceStatusButton::onClicked);
    connect(watcher, &MouseClickWatcher::mouseRightButtonClicked, this, &MyPresenceStatusButton::onClicked);
    connect(viewContext->model(), &Model::modelEvent, this, &MyPresenceStatusButton::onModelEvent);
    connect(viewContext->network(), &Network::networkStateChanged, this, &MyPresenceStatusButton::onNetworkStateChanged);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(6, 4, 4, 4)));
    layout->setSpacing(dpi.dipToLogicalX(6));
    layout->addWidget(m_icon);
    // The stretch gives the label all the width left over by the icon; a longer text is elided.
    layout->addWidget(m_label, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // No signal has arrived yet, so the first icon and text are set by hand.
    refresh();
}

void MyPresenceStatusButton::refresh()
{
    const NetworkState state = m_viewContext->network()->networkState();
    // The network state goes first: my presence is looked at only while logged in, otherwise the
    // connection state is shown.
    if (state == NetworkState::LoggedIn) {
        Model *model = m_viewContext->model();
        const PresenceStatus status = model->userPool()->getOrCreateCUser(model->myUserId())->presenceStatus();
        if (status.isLoggedIn()) {
            m_icon->setSvgIcon(ViewUtilResources::global().presenceStatusIcon(status));
            m_label->setText(status.displayName());
        } else {
            // The connection can be logged in while the model does not yet have a logged-in status
            // for me. Until PresenceStatusChanged brings one, the text is "Initializing" with an
            // ellipsis, the character 0x2026.
            m_icon->setSvgIcon(ViewUtilResources::global().presenceStatusIcon(PresenceStatus::Undefined));
            m_label->setText(Msg::initializing() + QChar(0x2026));
        }
    } else {
        m_icon->setSvgIcon(ViewUtilResources::global().networkStateIcon(state));
        m_label->setText(state.displayName());
    }
}

void MyPresenceStatusButton::onModelEvent(const ModelEvent &event)
{
    // Presence changes arrive for other users too; only mine matters here.
    if (event.type() == ModelEventType::PresenceStatusChanged
        && static_cast<const PresenceStatusChangedModelEvent &>(event).userId() == m_viewContext->model()->myUserId())
        refresh();
}

void MyPresenceStatusButton::onNetworkStateChanged()
{
    refresh();
}

void MyPresenceStatusButton::onClicked()
{
    switch (m_viewContext->network()->networkState().value()) {
    case NetworkState::Offline:
    case NetworkState::ServerUnreachable:
        m_viewContext->showLoginDialog();
        break;
    case NetworkState::Connecting:
    case NetworkState::Authenticating:
        // During an attempt to connect or authenticate, the click acts as cancel.
        m_viewContext->network()->logout();
        break;
    case NetworkState::LoggedIn:
        MyPresenceStatusContextMenu::popup(m_viewContext);
        break;
    // A logout is already on its way, so the click does nothing.
    case NetworkState::LoggingOut:
        break;
    }
}

} // namespace navigation_pane_impl
