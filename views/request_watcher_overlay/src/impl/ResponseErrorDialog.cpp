/*
 * Builds the dialog that tells the user which error a response carried. popup() hands a factory to
 * the per-profile popup helper, and the constructor fills the new widget from titleText() and
 * explanationText().
 */
#include "impl/ResponseErrorDialog.h"

#include "core/Response.h"
#include "impl/MessageDialog.h"
#include "impl/Msg.h"

namespace request_watcher_overlay_impl {

ResponseErrorDialog::ResponseErrorDialog(const client_server_protocol::Response &response)
    : QWidget(nullptr)
{
    buildMessageDialog(this, titleText(), explanationText(response));
}

void ResponseErrorDialog::popup(const client_server_protocol::Response &response, ViewContext *viewContext)
{
    // The response lives only during its emission: the factory runs at once or never.
    popupProfileDialog(QStringLiteral("request_watcher_overlay_impl::ResponseErrorDialog"), viewContext,
                       [&response] { return new ResponseErrorDialog(response); });
}

QString ResponseErrorDialog::titleText()
{
    return Msg::response_error();
}

QString ResponseErrorDialog::explanationText(const client_server_protocol::Response &response)
{
    // Only the server's part goes through toHtmlEscaped(); the line-break tags stay outside it, or
    // they would be shown as text.
    return Msg::the_server_returned_the_following_error() + QStringLiteral(":<br/><br/>")
        + response.error().errorText().toHtmlEscaped();
}

} // namespace request_watcher_overlay_impl
