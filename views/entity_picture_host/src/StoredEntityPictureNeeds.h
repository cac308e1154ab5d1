#pragma once

#include "EntityPictureEditorNeeds.h"

#include <QImage>

class EngineEvent;
class ViewContext;

// The entities whose stored picture the picture editor edits, one row each of the table in
// StoredEntityPictureNeeds.cpp.
enum class StoredEntityPictureKind {
    UserPicture,
    RoomPicture,
};

// The picture editor's host for the stored picture of one user or room: holds the decoded
// picture, follows the engine's events about it, and sends an edited picture to the server as
// the 400 x 400 JPEG of its centred square (a null image removes the picture). It may change
// while the profile is logged in; hosts that also ask a permission add it.
class StoredEntityPictureNeeds : public EntityPictureEditorNeeds
{
    Q_OBJECT

public:
    static constexpr int PictureSize = 400;

    StoredEntityPictureNeeds(StoredEntityPictureKind kind, qint64 entityId, ViewContext *viewContext,
                             QObject *parent);

    QImage entityPicture() const override;
    void updateEntityPicture(const QImage &image) override;
    bool canUpdateEntityPicture() const override;

    // The bytes sent for an image: empty for a null image.
    static QByteArray encodedPicture(const QImage &image);

protected:
    ViewContext *viewContext() const { return m_viewContext; }

private:
    void refreshPicture();
    void onEngineEvent(const EngineEvent &event);

    StoredEntityPictureKind m_kind;
    qint64 m_entityId;
    ViewContext *m_viewContext;
    QImage m_picture;
};
