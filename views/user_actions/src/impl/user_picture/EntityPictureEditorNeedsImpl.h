#pragma once

#include "StoredEntityPictureNeeds.h"

class PermissionWatcher;

namespace user_actions_impl {

// The picture editor's host for one user: the stored picture, changed while logged in and
// while the user's profile may be updated.
class EntityPictureEditorNeedsImpl : public StoredEntityPictureNeeds
{
    Q_OBJECT

public:
    EntityPictureEditorNeedsImpl(qint64 userId, ViewContext *viewContext, QObject *parent);

    bool canUpdateEntityPicture() const override;

private:
    PermissionWatcher *m_permissionWatcher;
};

} // namespace user_actions_impl
