/*
 * Turns push notifications for Android and iOS on or off together with one check box. It asks the
 * server for the options on construction and keeps the last ones received. Responses and change
 * events set the tick, so changes announced by the server show up too, and a click sends both
 * flags back along with the custom options last received.
 */
#include "impl/EnablePushNotificationsCheckBox.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"

#include "Network.h"
#include "ViewContext.h"
#include "internationalization/TrCommon.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "widgets/toast/Toast.h"

namespace admin_actions_impl {

namespace csp = client_server_protocol;

EnablePushNotificationsCheckBox::EnablePushNotificationsCheckBox(ViewContext *viewContext, QWidget *parent)
    : MCheckBox(MCheckBox::CheckBox, Msg::enablePushNotifications(), parent)
    , m_viewContext(viewContext)
{
    setObjectName(QStringLiteral("enablePushNotificationsCheckBox"));
    // Connected before the request goes out, so that its answer is handled here.
    connect(m_viewContext->network(), &Network::networkMessage, this,
            [this](const csp::NetworkMessage &message) { onNetworkMessage(message); });
    m_viewContext->network()->sendUserTriggeredRequest(
        csp::ServerPushNotificationOptionsRequest(csp::Request::nextRequestId()), this);
}

void EnablePushNotificationsCheckBox::onNetworkMessage(const csp::NetworkMessage &message)
{
    switch (message.type().value()) {
    case csp::NetworkMessageType::ServerPushNotificationOptionsResponse: {
        const auto &response = static_cast<const csp::ServerPushNotificationOptionsResponse &>(message);
        // After an error the last options and the tick stay as they are.
        if (response.error().hasError())
            return;
        m_lastReceivedOptions = response.serverPushNotificationOptions();
        break;
    }
    case csp::NetworkMessageType::ServerPushNotificationOptionsChangedEvent:
        m_lastReceivedOptions = static_cast<const csp::ServerPushNotificationOptionsChangedEvent &>(message)
                                    .serverPushNotificationOptions();
        break;
    // Only confirms: a successful save gives a toast, and the tick is not touched in either case.
    case csp::NetworkMessageType::SetServerPushNotificationOptionsResponse:
        if (!static_cast<const csp::Response &>(message).error().hasError())
            Toast::popup(TrCommon::savedOnServer(), this, ToastDurationMs);
        return;
    default:
        return;
    }
    // One tick stands for two flags: Android on and iOS off shows as ticked, and a click that
    // unticks the box then sends false for both.
    setChecked(m_lastReceivedOptions.isPushNotificationsEnabledForAndroid()
               || m_lastReceivedOptions.isPushNotificationsEnabledForIOS());
}

void EnablePushNotificationsCheckBox::onClicked()
{
    // The base class handles the click first, since the state read after it is what gets sent for
    // both platforms.
    MCheckBox::onClicked();
    const bool enabled = isChecked();
    const ServerPushNotificationOptions &o = m_lastReceivedOptions;
    // The custom options stay as the server has them.
    m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetServerPushNotificationOptionsRequest(
            csp::Request::nextRequestId(),
            ServerPushNotificationOptions(enabled, enabled, o.isUseCustomPushOptionsForAndroid(),
                                          o.isUseCustomPushOptionsForIOS(), o.customPushOptionsForAndroid(),
                                          o.customPushOptionsForIOS())),
        this);
}

} // namespace admin_actions_impl
