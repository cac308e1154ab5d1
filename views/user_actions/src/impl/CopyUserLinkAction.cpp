/*
 * Copies a link to one user to the clipboard and confirms it with a short toast. No permission
 * watcher is set and no request is sent.
 */
#include "impl/CopyUserLinkAction.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"

#include "EntityUrl.h"
#include "glyphs/Glyphs.h"
#include "widgets/toast/Toast.h"

#include <QClipboard>
#include <QGuiApplication>

namespace user_actions_impl {

namespace {

constexpr int ToastDurationMs = 2000;

} // namespace

CopyUserLinkAction::CopyUserLinkAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::copyHyperlink(), Msg::copyLinkToUser(), viewContext, parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("copyUserLinkAction"));
}

void CopyUserLinkAction::onTriggered()
{
    // Looked up at the time of the click, so the toast shows the current name. If the user is
    // gone, the clipboard stays untouched.
    const User user = findUserOrLog(viewContext(), m_userId);
    if (user.isNull())
        return;
    // Built from the id alone, so the link does not depend on the user's name.
    const QString link = text_message_view_kit::EntityUrl(text_message_view_kit::EntityUrl::User, m_userId).toUrlString();
    QGuiApplication::clipboard()->setText(link, QClipboard::Clipboard);
    Toast::popup(Msg::linkToUserCopied().arg(user.userName()), this, ToastDurationMs);
}

} // namespace user_actions_impl
