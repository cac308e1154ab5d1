/*
 * Offers the picture editor as an action, for the current user or another one. The permission
 * watcher handed to the base class follows whether the profile may be updated. Triggering asks
 * ToolWidget for a popup and passes a factory, createUserPictureEditor(), that builds the editor
 * and fills in the initial picture if there is one.
 */
#include "impl/user_picture/EditUserPictureAction.h"

#include "impl/Msg.h"
#include "impl/Resources.h"
#include "impl/UserActionsUtil.h"
#include "impl/user_picture/EntityPictureEditorNeedsImpl.h"

#include "EntityPictureEditor.h"
#include "Model.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace user_actions_impl {

EditUserPictureAction::EditUserPictureAction(qint64 userId, ViewContext *viewContext, const QImage &initialPicture,
                                             QObject *parent)
    : InteractiveAction(Resources::global()->editUserPictureIcon,
                        userId == myUserId(viewContext) ? Msg::editMyUserPicture() : Msg::editUserPicture(),
                        viewContext, parent)
    , m_userId(userId)
    , m_initialPicture(initialPicture)
{
    setObjectName(QStringLiteral("editUserPictureAction"));
    setPermissionWatcher(new UpdateUserProfilePermissionWatcher(userId, myUserId(viewContext),
                                                                viewContext->model()->engine(), this));
}

// A null image stands for no initial picture.
EditUserPictureAction::EditUserPictureAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : EditUserPictureAction(userId, viewContext, QImage(), parent)
{
}

void EditUserPictureAction::onTriggered()
{
    // The key joins profile name and user id, so editors for different users or profiles are told
    // apart.
    const ToolWidgetKey key(QStringLiteral("UserPictureEditor"), viewContext()->profile()->profileName(), m_userId);
    ToolWidget::popup([this] { return createUserPictureEditor(); }, viewContext()->hostForToolWidget(), key,
                      toolWidgetOptions());
}

QWidget *EditUserPictureAction::createUserPictureEditor()
{
    // The editor needs this object at its creation, so it starts without a parent and is given to
    // the editor afterwards, which then deletes it along with itself.
    auto *needs = new EntityPictureEditorNeedsImpl(m_userId, viewContext(), nullptr);
    EntityPictureEditor *editor = EntityPictureEditor::createInstance(needs, nullptr);
    editor->setWindowTitle(text());
    needs->setParent(editor);
    // Without an initial picture the editor is left with what it gets through its needs object.
    if (!m_initialPicture.isNull())
        editor->setEntityPicture(m_initialPicture);
    return editor;
}

} // namespace user_actions_impl
