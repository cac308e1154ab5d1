/*
 * Shows which server is about to get a new identifier and sends the reset request on a click. The
 * text is put together once, in the constructor, from the login configuration and the server info.
 * A click sends the request and hooks onResponse to its watcher; success shows a toast and closes
 * the dialog, while an error leaves it open for another try.
 */
#include "impl/ResetServerIdDialog.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ServerInfo.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "core/Response.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "server_property/server_id/ResetServerIdRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/toast/Toast.h"

#include <QLabel>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int WidthInDip = 380;
constexpr int HeightInDip = 320;

} // namespace

ResetServerIdDialog::ResetServerIdDialog(ViewContext *viewContext) : m_viewContext(viewContext)
{
    setWindowTitle(titleText());
    auto *layout = new FormLayout(this);
    auto *label = new QLabel(serverInfoText() + QStringLiteral("\r\n\r\n") + explanationText(), this);
    label->setObjectName(QStringLiteral("serverInfoLabel"));
    // The text contains a configured host name. As plain text it is shown as written, where the
    // label's automatic format could take parts of it for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label, 0);
    auto *resetButton = new MButton(TrCommon::reset(), this);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    auto *cancelButton = new MButton(TrCommon::cancel(), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    layout->addButtonBar({resetButton, cancelButton});
    layout->addStretch();
    connect(resetButton, &MButton::clicked, this, [this] { onResetButtonClicked(); });
    // deleteLater waits for the event loop, so the button is not destroyed while its own clicked
    // signal is still being handled.
    connect(cancelButton, &MButton::clicked, this, [this] { deleteLater(); });
}

void ResetServerIdDialog::popup(ViewContext *viewContext)
{
    popupToolWidget(QStringLiteral("ResetServerIdDialog"), viewContext,
                    [viewContext] { return new ResetServerIdDialog(viewContext); });
}

QString ResetServerIdDialog::titleText()
{
    return Msg::resetServerIdentifier();
}

QString ResetServerIdDialog::explanationText()
{
    return Msg::resetServerIdExplanation();
}

// The arg overload with several strings fills the placeholders in one pass, so a % sequence in the
// host name is not replaced by a later value. That overload takes strings, which is why the port
// is converted first. Each byte of the id becomes two hex digits: host myhost, port 8080 and the
// bytes 01 AB give "Server Host: myhost, Port: 8080", then "Server Id: 01ab" on the next line.
QString ResetServerIdDialog::serverInfoText() const
{
    const LoginConfig &login = LoginConfig::getFrom(m_viewContext->profile());
    return Msg::serverHostPortId().arg(login.ombrixServerHost(), QString::number(login.ombrixServerPort()),
                                       QString::fromLatin1(m_viewContext->network()->serverInfo().serverId().toHex()));
}

void ResetServerIdDialog::onResetButtonClicked()
{
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::ResetServerIdRequest(csp::Request::nextRequestId()), this);
    // No watcher means no answer to wait for, and the dialog simply stays open. If the dialog is
    // cancelled first, the connection ends with it, but a request already sent is not recalled.
    if (watcher)
        connect(watcher, &RequestWatcher::response, this, [this](const csp::Response &response) { onResponse(response); });
}

void ResetServerIdDialog::onResponse(const csp::Response &response)
{
    // A refusal is shown by the request's error display; the dialog stays.
    if (response.error().hasError())
        return;
    // On the host window: the dialog's own tool window goes with the dialog.
    Toast::popup(Msg::serverIdHasBeenReset(), m_viewContext->hostForToolWidget(), ToastDurationMs);
    // The label still holds the old identifier, so the dialog is closed instead of updated.
    deleteLater();
}

QSize ResetServerIdDialog::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(WidthInDip, HeightInDip));
}

} // namespace admin_actions_impl
