#pragma once

#include <QImage>
#include <QWidget>

class EntityPictureEditorNeeds;

// The window in which the user prepares a user's or a room's picture: loads a picture
// (file, camera, clipboard, drop), pans it under a square crop frame, rotates, zooms,
// adjusts and filters it, and saves it through the host. Showing it is the host's.
class EntityPictureEditor : public QWidget
{
    Q_OBJECT

public:
    static EntityPictureEditor *createInstance(EntityPictureEditorNeeds *needs, QWidget *parent);

    // A picture the user already picked, edited as if loaded in the editor.
    virtual void setEntityPicture(const QImage &image) = 0;

protected:
    explicit EntityPictureEditor(QWidget *parent);
};
