/*
 * Runs the rename as a dialog with exchangeable pages. The form sends the request itself and
 * passes the answer on through its done signal; onResponse then either swaps in a refusal page,
 * whose done signal leads back to setForm, or shows a toast and deletes the dialog.
 */
#include "impl/change_user_name/ChangeUserNameDialog.h"

#include "impl/Msg.h"
#include "impl/RequestResultBox.h"
#include "impl/UserActionsUtil.h"
#include "impl/change_user_name/ChangeUserNameForm.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "palette/MPalette.h"
#include "prime/StringUtil.h"
#include "user/update/SetUserNameResponse.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/toast/Toast.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace user_actions_impl {

namespace {

constexpr int ToastDurationMs = 2000;

} // namespace

ChangeUserNameDialog::ChangeUserNameDialog(qint64 userId, ViewContext *viewContext)
    : m_userId(userId)
    , m_viewContext(viewContext)
{
    new MPaletteWatcher(MPalette::instance(viewContext->profile()), this);
    setAttribute(Qt::WA_DeleteOnClose);
    setForm();
}

void ChangeUserNameDialog::popup(qint64 userId, ViewContext *viewContext)
{
    // The key joins a class name derived from the method signature, the profile name and the user
    // id, so renaming two users, or working in two profiles, gives different keys.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(
                                QStringLiteral("static void user_actions_impl::ChangeUserNameDialog::popup(qint64, ViewContext*)")),
                            viewContext->profile()->profileName(), userId);
    ToolWidget::popup([userId, viewContext] { return new ChangeUserNameDialog(userId, viewContext); },
                      viewContext->hostForToolWidget(), key, toolWidgetOptions());
}

// Also the way back from a refusal: the new form reads the user again, so it starts from the name
// known at that moment.
void ChangeUserNameDialog::setForm()
{
    auto *form = new ChangeUserNameForm(m_userId, m_viewContext, this);
    setCurrentPage(form);
    connect(form, &ChangeUserNameForm::done, this, &ChangeUserNameDialog::onResponse);
}

void ChangeUserNameDialog::onResponse(const client_server_protocol::Response &response)
{
    const QString name = boldDisplayName(findUser(m_viewContext, m_userId));
    if (response.error().hasError()) {
        // Both values go into one arg call, so a percent sign with a digit inside the name is not
        // taken for the second placeholder. The server's text is escaped to be shown literally.
        auto *box = new RequestResultBox(Msg::cannotChangeUsername(),
                                         Msg::cannotChangeUsernameText().arg(name, response.error().errorText().toHtmlEscaped()),
                                         this);
        setCurrentPage(box);
        connect(box, &RequestResultBox::done, this, &ChangeUserNameDialog::setForm);
        return;
    }
    Toast::popup(Msg::usernameChanged(), m_viewContext->mainWidget(), ToastDurationMs);
    deleteLater();
}

} // namespace user_actions_impl
