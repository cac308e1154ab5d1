/*
 * Tells the user which request type the server lacks, in a dialog built by the shared message
 * dialog helpers.
 */
#include "impl/RequestIsNotSupportedByServerDialog.h"

#include "core/NetworkMessageType.h"
#include "impl/MessageDialog.h"
#include "impl/Msg.h"

namespace request_watcher_overlay_impl {

RequestIsNotSupportedByServerDialog::RequestIsNotSupportedByServerDialog(
    const client_server_protocol::NetworkMessageType &type)
    : QWidget(nullptr)
{
    buildMessageDialog(this, titleText(), explanationText(type));
}

void RequestIsNotSupportedByServerDialog::popup(const client_server_protocol::NetworkMessageType &type,
                                                ViewContext *viewContext)
{
    // The type is captured by value, so the factory does not depend on the caller's reference.
    // While a dialog for the profile is open the factory does not run, and that dialog keeps
    // naming the earlier type.
    popupProfileDialog(QStringLiteral("request_watcher_overlay_impl::RequestIsNotSupportedByServerDialog"),
                       viewContext, [type] { return new RequestIsNotSupportedByServerDialog(type); });
}

QString RequestIsNotSupportedByServerDialog::titleText()
{
    return Msg::the_request_is_not_supported_by_the_server();
}

QString RequestIsNotSupportedByServerDialog::explanationText(const client_server_protocol::NetworkMessageType &type)
{
    // The label shows rich text, so the type name is escaped before it is placed between the tags.
    return titleText() + QStringLiteral(":<br/><br/><b><code>") + type.name().toHtmlEscaped()
        + QStringLiteral("</b></code><br/><br/>") + Msg::a_server_update_may_help();
}

} // namespace request_watcher_overlay_impl
