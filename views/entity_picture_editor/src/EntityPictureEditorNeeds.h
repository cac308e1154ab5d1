#pragma once

#include <QImage>
#include <QObject>

// What the picture editor needs from the entity (a user or a room) whose picture it
// edits. The host creates its implementation, creates the editor with it and makes it a
// child of the editor, so that it lives exactly as long as the editor.
class EntityPictureEditorNeeds : public QObject
{
    Q_OBJECT

public:
    explicit EntityPictureEditorNeeds(QObject *parent);

    // The entity's current picture; null when it has none.
    virtual QImage entityPicture() const = 0;
    // Stores the picture as the entity's picture; a null image removes it.
    virtual void updateEntityPicture(const QImage &image) = 0;
    // Whether the current user may change the picture now.
    virtual bool canUpdateEntityPicture() const = 0;

signals:
    void entityPictureUpdated();
    void canUpdateEntityPictureChanged();
};
