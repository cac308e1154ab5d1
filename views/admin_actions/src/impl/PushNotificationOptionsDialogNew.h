/*
 * Declares the tabbed push options dialog. Loading and saving are asynchronous: both methods only
 * send a request, and onNetworkMessage finishes the work when the answer arrives.
 */
#pragma once

#include "ServerPushNotificationOptions.h"

#include <QWidget>

class QTabWidget;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

namespace admin_actions_impl {

class AdvancedPushOptionsWidget;
class GeneralPushOptionsWidget;
class OptionsButtonBar;

// Push notifications per platform with the custom Android options, for servers that
// know them; Revert fetches the options anew.
class PushNotificationOptionsDialogNew : public QWidget
{
public:
    explicit PushNotificationOptionsDialogNew(ViewContext *viewContext);

    // The normal way to open the dialog; it builds the widget and hands it to a tool window.
    static void popup(ViewContext *viewContext);

    GeneralPushOptionsWidget *generalWidget() const { return m_general; }
    AdvancedPushOptionsWidget *advancedWidget() const { return m_advanced; }

private:
    void loadFromServer();
    void saveOnServer();
    void loadFrom(const ServerPushNotificationOptions &options);
    // Call this instead of enabling the button bar directly, or the test box gets out of step.
    void setModified(bool modified);
    void onChanged();
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);

    ViewContext *m_viewContext;
    QTabWidget *m_tabs;
    // This page and the next one belong to the tab widget once added; the pointers serve for
    // access only.
    GeneralPushOptionsWidget *m_general;
    AdvancedPushOptionsWidget *m_advanced;
    OptionsButtonBar *m_buttonBar;
};

} // namespace admin_actions_impl
