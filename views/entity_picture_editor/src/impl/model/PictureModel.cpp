/*
 * Stores the original picture, its edited form and the crop area, and announces each accepted
 * change after storing it. Only the original picture drives the modified flag: a reload clears it,
 * a user picture sets it.
 */
#include "impl/model/PictureModel.h"

#include "impl/model/Model.h"

namespace entity_picture_editor_impl {

PictureModel::PictureModel(Model *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

void PictureModel::resetOriginalPicture(const QImage &image)
{
    m_isModified = false;
    m_originalPicture = image;
    emit m_model->modelEvent(OriginalPictureChangedModelEvent());
}

void PictureModel::setOriginalPicture(const QImage &image)
{
    // Only null after null is dropped; setting an equal picture again still marks the model and
    // sends an event.
    if (m_originalPicture.isNull() && image.isNull())
        return;
    m_isModified = true;
    m_originalPicture = image;
    emit m_model->modelEvent(OriginalPictureChangedModelEvent());
}

void PictureModel::setEditedPicture(const QImage &image)
{
    if (m_editedPicture.isNull() && image.isNull())
        return;
    m_editedPicture = image;
    emit m_model->modelEvent(EditedPictureChangedModelEvent());
}

void PictureModel::setEditedPictureCropArea(const QRect &area)
{
    // Two invalid areas count as no change even with different coordinates, such as widths of 0
    // and -5, so the new one is stored silently.
    if (!m_editedPictureCropArea.isValid() && !area.isValid()) {
        m_editedPictureCropArea = area;
        return;
    }
    if (area == m_editedPictureCropArea)
        return;
    const QRect old = m_editedPictureCropArea;
    m_editedPictureCropArea = area;
    emit m_model->modelEvent(EditedPictureCropAreaChangedModelEvent(area, old));
}

} // namespace entity_picture_editor_impl
