/*
 * Tracks the chosen filter and owns a preview object for each filter. A choice or a reset stores
 * the new state first and then announces it together with the previous filter.
 */
#include "impl/model/FiltersModel.h"

#include "impl/model/FilterModel.h"
#include "impl/model/Model.h"

namespace entity_picture_editor_impl {

FiltersModel::FiltersModel(Model *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    for (FilterId filterId : FilterId::all())
        m_filterModels.insert(filterId, new FilterModel(model, filterId, this));
}

FilterModel *FiltersModel::currentFilterModel() const
{
    return getFilterModelByFilterEnum(m_currentFilter);
}

FilterModel *FiltersModel::getFilterModelByFilterEnum(FilterId filterId) const
{
    return m_filterModels.value(filterId, nullptr);
}

void FiltersModel::setCurrentFilter(FilterId filterId)
{
    // An id without a preview object is ignored like a repeated choice, with no event and no
    // modified mark.
    if (filterId == m_currentFilter || !getFilterModelByFilterEnum(filterId))
        return;
    m_isModified = true;
    const FilterId old = m_currentFilter;
    m_currentFilter = filterId;
    emit m_model->modelEvent(CurrentFilterChangedModelEvent(filterId, old));
}

void FiltersModel::reset()
{
    // Cleared even when no filter is active: choosing one and returning to NoFilter leaves the
    // mark set.
    m_isModified = false;
    if (m_currentFilter == FilterId::NoFilter)
        return;
    const FilterId old = m_currentFilter;
    m_currentFilter = FilterId::NoFilter;
    emit m_model->modelEvent(CurrentFilterChangedModelEvent(FilterId::NoFilter, old));
}

} // namespace entity_picture_editor_impl
