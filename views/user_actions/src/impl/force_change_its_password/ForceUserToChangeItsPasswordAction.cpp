/*
 * Carries a password reset from the click to the result window. Triggering only opens a
 * confirmation box; its confirmed signal sends the request, and the watcher brings the answer to
 * onResponse. From there a refusal opens an error box and a success opens a window with the login
 * link. Both are tool windows keyed by profile name and user id, so results for different users
 * stay apart.
 */
#include "impl/force_change_its_password/ForceUserToChangeItsPasswordAction.h"

#include "impl/Msg.h"
#include "impl/RequestResultBox.h"
#include "impl/UserActionsUtil.h"
#include "impl/force_change_its_password/ForceUserToChangeItsPasswordResponseBox.h"

#include "InteractiveConfirmationBox.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QDebug>

namespace user_actions_impl {

namespace csp = client_server_protocol;

ForceUserToChangeItsPasswordAction::ForceUserToChangeItsPasswordAction(qint64 userId, ViewContext *viewContext,
                                                                       QObject *parent)
    : InteractiveAction(Glyphs::resetPassword(), Msg::resetUserPassword(), viewContext, parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("forceUserToChangeItsPasswordAction"));
    // The permission depends on the pair of target and requester, hence the two ids.
    setPermissionWatcher(new ForceUserToChangeItsPasswordPermissionWatcher(userId, myUserId(viewContext),
                                                                           viewContext->model()->engine(), this));
}

void ForceUserToChangeItsPasswordAction::onTriggered()
{
    const User user = findUser(viewContext(), m_userId);
    const QString text = Msg::resetUserPasswordText().arg(user.displayName()) + QStringLiteral("\r\n\r\n")
        + TrCommon::areYouSure();
    // The box gets this action's own permission watcher, so the confirmation and the action follow
    // the same permission.
    auto *box = new InteractiveConfirmationBox(Msg::resetUserPasswordConfirmation(), text, permissionWatcher(),
                                               viewContext());
    connect(box, &InteractiveConfirmationBox::confirmed, this, &ForceUserToChangeItsPasswordAction::onConfirmed);
    viewContext()->popup(box);
}

// Reached only through the box's confirmed signal; a box that is dismissed sends nothing.
void ForceUserToChangeItsPasswordAction::onConfirmed()
{
    RequestWatcher *watcher = viewContext()->network()->sendUserTriggeredRequest(
        csp::ForceUserToChangeItsPasswordRequest(csp::Request::nextRequestId(), m_userId), this);
    connect(watcher, &RequestWatcher::response, this, &ForceUserToChangeItsPasswordAction::onResponse);
}

void ForceUserToChangeItsPasswordAction::onResponse(const client_server_protocol::Response &response)
{
    // The cast to the specific response further down relies on this check. Any other type is
    // logged and shows no window.
    if (response.type() != csp::NetworkMessageType::ForceUserToChangeItsPasswordResponse) {
        qCritical() << "ForceUserToChangeItsPasswordResponse expected";
        return;
    }
    // These locals are captured by value below, so the window factories depend neither on this
    // action nor on the response reference, which need not outlive this call.
    ViewContext *context = viewContext();
    const qint64 userId = m_userId;
    const QString profileName = context->profile()->profileName();
    if (response.error().hasError()) {
        const QString errorText = response.error().errorText();
        ToolWidget::popup(
            [context, userId, errorText] {
                // The user is looked up when the box is built, so the name shown is the one known
                // then.
                const User user = findUser(context, userId);
                // The title takes the plain display name, while the body text gets escaped values
                // so that markup characters in a name or in the server's message appear literally.
                auto *box = new RequestResultBox(
                    Msg::resetUserPasswordFailure().arg(user.displayName()),
                    Msg::cannotResetUserPasswordText().arg(user.displayName().toHtmlEscaped(), errorText.toHtmlEscaped()),
                    context->parentForPopupBox());
                // The box has no dialog around it to react to done, so it deletes itself.
                connect(box, &RequestResultBox::done, box, &QObject::deleteLater);
                return box;
            },
            context->hostForToolWidget(), ToolWidgetKey(QStringLiteral("RequestResultBox"), profileName, userId));
        return;
    }
    const auto &result = static_cast<const csp::ForceUserToChangeItsPasswordResponse &>(response);
    // Uses the same key for every reset of this user in this profile; that is how the lookup below
    // finds a window left open by an earlier reset.
    const ToolWidgetKey key(QStringLiteral("ForceUserToChangeItsPasswordResponseBox"), profileName, userId);
    // A second reset replaces the password shown: the one in the open window no longer works.
    if (ToolWidget *open = ToolWidget::find(key)) {
        // The cast yields null if the window holds some other widget, and then nothing is updated.
        if (auto *box = qobject_cast<ForceUserToChangeItsPasswordResponseBox *>(open->dialogWidget()))
            box->setResponse(result);
    }
    // Called in both cases, after an open box has been given the new result. The lambda holds its
    // own copy of the response for building a new box.
    ToolWidget::popup([result, userId, context] { return new ForceUserToChangeItsPasswordResponseBox(result, userId, context, nullptr); },
                      context->hostForToolWidget(), key);
}

} // namespace user_actions_impl
