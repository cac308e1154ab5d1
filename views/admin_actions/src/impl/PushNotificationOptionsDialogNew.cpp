/*
 * Edits the server's push options in two tabs and saves them when Apply is clicked. Requests go
 * out through the network, and the answers come back through its message stream to
 * onNetworkMessage, which loads the tabs or marks them as saved. An edit in either tab runs
 * through onChanged to setModified, the one place that switches the button bar and the test box.
 * Nothing is kept as a copy of the last loaded record, so Revert has to ask the server again.
 */
#include "impl/PushNotificationOptionsDialogNew.h"

#include "impl/AdminActionsUtil.h"
#include "impl/AdvancedPushOptionsWidget.h"
#include "impl/GeneralPushOptionsWidget.h"
#include "impl/Msg.h"
#include "impl/OptionsButtonBar.h"
#include "impl/TestPushNotificationsBox.h"

#include "Network.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "prime/StringUtil.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "widgets/toast/Toast.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

PushNotificationOptionsDialogNew::PushNotificationOptionsDialogNew(ViewContext *viewContext)
    : m_viewContext(viewContext)
    , m_tabs(new QTabWidget(this))
    , m_general(new GeneralPushOptionsWidget(viewContext, nullptr))
    , m_advanced(new AdvancedPushOptionsWidget(nullptr))
    , m_buttonBar(new OptionsButtonBar(this))
{
    // Both pages are created without a parent; addTab gives them to the tab widget, which then
    // owns them.
    m_tabs->addTab(m_general, QStringLiteral("General"));
    m_tabs->addTab(m_advanced, QStringLiteral("Advanced"));
    setWindowTitle(Msg::pushNotificationOptions());
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(6, 4, 6, 0));
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttonBar);
    connect(m_general, &GeneralPushOptionsWidget::changed, this, [this] { onChanged(); });
    connect(m_advanced, &AdvancedPushOptionsWidget::changed, this, [this] { onChanged(); });
    connect(m_buttonBar, &OptionsButtonBar::revertRequested, this, [this] { loadFromServer(); });
    connect(m_buttonBar, &OptionsButtonBar::applyRequested, this, [this] { saveOnServer(); });
    // With this as the context object the connection ends with the dialog, so a late answer cannot
    // reach a deleted one.
    connect(m_viewContext->network(), &Network::networkMessage, this,
            [this](const csp::NetworkMessage &message) { onNetworkMessage(message); });
    // Sent last, when the stream is connected and the tabs exist to take the answer.
    loadFromServer();
}

void PushNotificationOptionsDialogNew::popup(ViewContext *viewContext)
{
    // Differs from the name used by the other push options dialog, so the two get separate window
    // keys.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void admin_actions_impl::PushNotificationOptionsDialogNew::popup(ViewContext*)"));
    ToolWidget::popup([viewContext] { return new PushNotificationOptionsDialogNew(viewContext); },
                      viewContext->hostForToolWidget(), toolWidgetKey(name, viewContext));
}

void PushNotificationOptionsDialogNew::loadFromServer()
{
    // The answer comes through the network's message stream.
    m_viewContext->network()->sendUserTriggeredRequest(
        csp::ServerPushNotificationOptionsRequest(csp::Request::nextRequestId()), this);
}

// Starts from a default record and lets each tab write its share. The general tab carries over the
// custom values it finds, which are still the defaults at that point, so the advanced tab must run
// after it. The controls stay marked as modified until the server confirms.
void PushNotificationOptionsDialogNew::saveOnServer()
{
    ServerPushNotificationOptions options;
    m_general->saveTo(&options);
    m_advanced->saveTo(&options);
    m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetServerPushNotificationOptionsRequest(csp::Request::nextRequestId(), options), this);
}

// Filling the controls may raise changed, which would mark the dialog as modified through
// onChanged. The mark is therefore cleared last; cleared first, freshly loaded options could show
// up as unsaved edits.
void PushNotificationOptionsDialogNew::loadFrom(const ServerPushNotificationOptions &options)
{
    m_general->loadFrom(options);
    m_advanced->loadFrom(options);
    setModified(false);
}

// The button bar and the test box are always in opposite states: with true, Revert and Apply are
// enabled and tests are disabled, and with false the other way round.
void PushNotificationOptionsDialogNew::setModified(bool modified)
{
    m_buttonBar->setEnabled(modified);
    // Tests run against saved options only.
    m_general->testBox()->setEnabled(!modified);
}

void PushNotificationOptionsDialogNew::onChanged()
{
    setModified(true);
}

// Sees each message of the connection, not just answers to this dialog's own requests, and picks
// by type. The type has to be checked before each cast, since static_cast does not verify it.
void PushNotificationOptionsDialogNew::onNetworkMessage(const csp::NetworkMessage &message)
{
    switch (message.type().value()) {
    case csp::NetworkMessageType::ServerPushNotificationOptionsResponse: {
        const auto &response = static_cast<const csp::ServerPushNotificationOptionsResponse &>(message);
        // A refusal carries no options: what is shown stays.
        if (!response.error().hasError())
            loadFrom(response.serverPushNotificationOptions());
        break;
    }
    // Only the outcome matters here: the controls already show what was sent. After an error the
    // mark stays, so Apply can be clicked again.
    case csp::NetworkMessageType::SetServerPushNotificationOptionsResponse:
        if (!static_cast<const csp::Response &>(message).error().hasError()) {
            setModified(false);
            Toast::popup(TrCommon::savedOnServer(), this, ToastDurationMs);
        }
        break;
    // The server announces new options without being asked. They replace what the controls show,
    // and the modified mark is cleared with them.
    case csp::NetworkMessageType::ServerPushNotificationOptionsChangedEvent:
        loadFrom(static_cast<const csp::ServerPushNotificationOptionsChangedEvent &>(message)
                     .serverPushNotificationOptions());
        break;
    default:
        break;
    }
}

} // namespace admin_actions_impl
