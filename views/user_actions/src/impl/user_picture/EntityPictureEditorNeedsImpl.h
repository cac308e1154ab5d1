#pragma once

#include "EntityPictureEditorNeeds.h"

class EngineEvent;
class PermissionWatcher;
class ViewContext;

namespace user_actions_impl {

// The picture editor's host for one user: the stored picture, whether it may change now,
// and storing a new one as the 400 x 400 JPEG of the picture's centred square.
class EntityPictureEditorNeedsImpl : public EntityPictureEditorNeeds
{
    Q_OBJECT

public:
    static constexpr int PictureSize = 400;

    EntityPictureEditorNeedsImpl(qint64 userId, ViewContext *viewContext, QObject *parent);

    QImage entityPicture() const override;
    void updateEntityPicture(const QImage &image) override;
    bool canUpdateEntityPicture() const override;

    // The bytes sent for the image: empty for a null image.
    static QByteArray encodedUserPicture(const QImage &image);

public slots:
    void onEngineEvent(const EngineEvent &event);

private:
    void refreshUserPictureImage();

    qint64 m_userId;
    ViewContext *m_viewContext;
    QImage m_userPictureImage;
    PermissionWatcher *m_permissionWatcher;
};

} // namespace user_actions_impl
