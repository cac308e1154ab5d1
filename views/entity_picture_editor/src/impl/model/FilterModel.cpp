/*
 * Stores one filter's preview, then announces it by filter id alone; the image must be in place
 * before receivers read it back.
 */
#include "impl/model/FilterModel.h"

#include "impl/model/Model.h"

namespace entity_picture_editor_impl {

FilterModel::FilterModel(Model *model, const FilterId &filterId, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_filterId(filterId)
{
}

void FilterModel::setImage(const QImage &image)
{
    m_image = image;
    emit m_model->modelEvent(FilterImageChangedModelEvent(m_filterId));
}

} // namespace entity_picture_editor_impl
