#pragma once

#include "impl/common/FilterId.h"

#include <QHash>
#include <QObject>

namespace entity_picture_editor_impl {

class FilterModel;
class Model;

// The chosen filter and one FilterModel per filter.
class FiltersModel : public QObject
{
    Q_OBJECT

public:
    FiltersModel(Model *model, QObject *parent);

    FilterId currentFilter() const { return m_currentFilter; }
    // The user chose a filter since the last reset.
    bool isModified() const { return m_isModified; }
    FilterModel *currentFilterModel() const;
    // Null for a filter the model does not hold.
    FilterModel *getFilterModelByFilterEnum(FilterId filterId) const;

public slots:
    void setCurrentFilter(entity_picture_editor_impl::FilterId filterId);
    void reset();

private:
    Model *m_model;
    QHash<FilterId, FilterModel *> m_filterModels;
    FilterId m_currentFilter;
    bool m_isModified = false;
};

} // namespace entity_picture_editor_impl
