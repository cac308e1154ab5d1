#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

namespace entity_picture_editor_impl {

class Model;

// The picture being edited, its edited form (without the crop) and the crop area in
// pixels of the edited picture.
class PictureModel : public QObject
{
    Q_OBJECT

public:
    PictureModel(Model *model, QObject *parent);

    const QImage &originalPicture() const { return m_originalPicture; }
    const QImage &editedPicture() const { return m_editedPicture; }
    const QRect &editedPictureCropArea() const { return m_editedPictureCropArea; }
    // The user replaced the host's picture.
    bool isModified() const { return m_isModified; }

    // The host's picture, (re)loaded: clears the modified flag and always announces it.
    void resetOriginalPicture(const QImage &image);
    // A picture the user brought in; two null pictures in a row change nothing.
    void setOriginalPicture(const QImage &image);
    void setEditedPicture(const QImage &image);
    void setEditedPictureCropArea(const QRect &area);

private:
    Model *m_model;
    QImage m_originalPicture;
    QImage m_editedPicture;
    QRect m_editedPictureCropArea;
    bool m_isModified = false;
};

} // namespace entity_picture_editor_impl
