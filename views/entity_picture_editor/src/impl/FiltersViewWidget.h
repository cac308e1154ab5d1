#pragma once

#include "impl/common/FilterId.h"

#include <QList>
#include <QWidget>

namespace entity_picture_editor_impl {

class FilterWidget;
class Model;

// The previews side by side, centred in the strip.
class FiltersViewWidget : public QWidget
{
    Q_OBJECT

public:
    FiltersViewWidget(Model *model, QWidget *parent);

    const QList<FilterWidget *> &filterWidgets() const { return m_filterWidgets; }
    FilterWidget *getFilterViewByFilterId(const FilterId &filterId) const;

private:
    QList<FilterWidget *> m_filterWidgets;
};

} // namespace entity_picture_editor_impl
