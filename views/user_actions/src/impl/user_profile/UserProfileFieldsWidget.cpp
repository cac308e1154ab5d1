/*
 * Loads a user's profile properties into a form, tracks whether they were edited and sends them to
 * the server. An edit enables Save and Revert, loading disables them, and that enabled state is
 * the only record of unsaved changes. saveChanges() disables the whole widget and sets m_isSaving
 * until a response arrives or the request watcher ends without one. The outcome is reported as
 * saved or saveRefused, which the profile dialog uses to decide about closing.
 */
#include "impl/user_profile/UserProfileFieldsWidget.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"

#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "UserProfileFieldsForm.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/toast/Toast.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int ButtonSpacingInDip = 8;
constexpr int ToastDurationMs = 2000;

} // namespace

UserProfileFieldsWidget::UserProfileFieldsWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
    , m_form(new UserProfileFieldsForm(this))
    , m_saveButton(new MButton(TrCommon::save(), this))
    , m_revertButton(new MButton(Msg::revert(), this))
{
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_revertButton->setObjectName(QStringLiteral("revertButton"));
    connectControls();
    auto *userWatcher = new UserWatcher(userId, viewContext->model()->engine(), this);
    connect(userWatcher, &UserWatcher::userUpdated, this, &UserProfileFieldsWidget::refresh);
    connect(userWatcher, &UserWatcher::userDeleted, this, &QObject::deleteLater);
    // Watches whether the logged-in user may change the profile of userId, who may be someone
    // else.
    auto *updateWatcher =
        new UpdateUserProfilePermissionWatcher(userId, myUserId(viewContext), viewContext->model()->engine(), this);
    connect(updateWatcher, &PermissionWatcher::changed, this,
            [this, updateWatcher] { setReadOnly(!updateWatcher->permission().isGranted()); });
    // The connection above reports later changes only, so the present state of the right is
    // applied by hand once.
    setReadOnly(!updateWatcher->permission().isGranted());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(DpiInfo(this).dipToLogicalX(ButtonSpacingInDip));
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_revertButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    refresh();
}

void UserProfileFieldsWidget::connectControls()
{
    connect(m_form, &UserProfileFieldsForm::changed, this, &UserProfileFieldsWidget::onUserDataModified);
    connect(m_saveButton, &MButton::clicked, this, &UserProfileFieldsWidget::saveChanges);
    connect(m_revertButton, &MButton::clicked, this, &UserProfileFieldsWidget::refresh);
}

void UserProfileFieldsWidget::refresh()
{
    loadFrom(findUser(m_viewContext, m_userId).properties());
}

void UserProfileFieldsWidget::loadFrom(const UserProperties &properties)
{
    // The form is filled before the buttons are disabled, so a changed signal sent during the
    // filling cannot leave them enabled.
    m_form->loadFrom(properties);
    m_saveButton->setEnabled(false);
    m_revertButton->setEnabled(false);
}

UserProperties UserProfileFieldsWidget::toUserProfileFields() const
{
    // Starts from the user's present properties and lets the form write over them, so what the
    // form does not write is sent back as it was.
    UserProperties properties = findUser(m_viewContext, m_userId).properties();
    m_form->saveTo(&properties);
    return properties;
}

void UserProfileFieldsWidget::setReadOnly(bool isReadOnly)
{
    m_form->setReadOnly(isReadOnly);
    m_saveButton->setVisible(!isReadOnly);
    m_revertButton->setVisible(!isReadOnly);
}

bool UserProfileFieldsWidget::hasUnsavedChanges() const
{
    // A child of a disabled widget reports itself disabled, so this is false while a save is
    // running; ask isSaving() as well.
    return m_saveButton->isEnabled();
}

void UserProfileFieldsWidget::onUserDataModified()
{
    m_saveButton->setEnabled(true);
    m_revertButton->setEnabled(true);
}

void UserProfileFieldsWidget::saveChanges()
{
    if (m_isSaving)
        return;
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetUserProfileFieldsRequest(csp::Request::nextRequestId(), m_userId, toUserProfileFields()), this);
    m_isSaving = true;
    // Disabling the parent leaves the buttons' own setting alone, so enabling it again brings Save
    // back enabled if it was so before.
    setEnabled(false);
    connect(watcher, &RequestWatcher::response, this, &UserProfileFieldsWidget::onResponse);
    // A watcher that times out ends without a response: the edits come back then.
    connect(watcher, &QObject::destroyed, this, [this] {
        // The watcher is also destroyed after a normal response. onResponse() has cleared the flag
        // by then, and no second signal goes out.
        if (!m_isSaving)
            return;
        m_isSaving = false;
        setEnabled(true);
        emit saveRefused();
    });
}

void UserProfileFieldsWidget::onResponse(const client_server_protocol::Response &response)
{
    // Cleared before the signals below, so a slot that asks isSaving() gets the state after the
    // save.
    m_isSaving = false;
    setEnabled(true);
    if (response.error().hasError()) {
        emit saveRefused();
        return;
    }
    Toast::popup(TrCommon::savedOnServer(), m_viewContext->mainWidget(), ToastDurationMs);
    emit saved();
}

} // namespace user_actions_impl
