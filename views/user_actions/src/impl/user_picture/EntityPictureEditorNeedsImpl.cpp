/*
 * Adds the profile permission to the conditions of the stored picture: both must hold before the
 * picture may be changed.
 */
#include "impl/user_picture/EntityPictureEditorNeedsImpl.h"

#include "impl/UserActionsUtil.h"

#include "Model.h"
#include "ViewContext.h"
#include "permission_watchers/UserPermissionWatchers.h"

namespace user_actions_impl {

EntityPictureEditorNeedsImpl::EntityPictureEditorNeedsImpl(qint64 userId, ViewContext *viewContext, QObject *parent)
    : StoredEntityPictureNeeds(StoredEntityPictureKind::UserPicture, userId, viewContext, parent)
    , m_permissionWatcher(
          new UpdateUserProfilePermissionWatcher(userId, myUserId(viewContext), viewContext->model()->engine(), this))
{
    // Passes a permission change on as the editor's own signal, so that a listener asks
    // canUpdateEntityPicture() again while the editor is open.
    connect(m_permissionWatcher, &PermissionWatcher::changed, this,
            &EntityPictureEditorNeeds::canUpdateEntityPictureChanged);
}

bool EntityPictureEditorNeedsImpl::canUpdateEntityPicture() const
{
    return StoredEntityPictureNeeds::canUpdateEntityPicture() && m_permissionWatcher->permission().isGranted();
}

} // namespace user_actions_impl
