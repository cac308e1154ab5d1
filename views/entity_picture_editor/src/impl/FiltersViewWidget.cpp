/*
 * Builds one FilterWidget for each entry of FilterId::all(), in that order, and finds them again
 * by id. The row is filled once, in the constructor, and Qt's parent ownership deletes the
 * widgets.
 */
#include "impl/FiltersViewWidget.h"

#include "impl/FilterWidget.h"

#include "dpi/DpiInfo.h"

#include <QHBoxLayout>

namespace entity_picture_editor_impl {

FiltersViewWidget::FiltersViewWidget(Model *model, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(dpi.dipToLogicalMargins(4));
    row->setSpacing(dpi.dipToLogicalX(12));
    // Equal stretches at both ends share the spare width, which keeps the previews centred.
    row->addStretch();
    for (const FilterId &filterId : FilterId::all()) {
        auto *widget = new FilterWidget(model, filterId, this);
        m_filterWidgets.append(widget);
        row->addWidget(widget, 0, Qt::AlignVCenter);
    }
    row->addStretch();
}

FilterWidget *FiltersViewWidget::getFilterViewByFilterId(const FilterId &filterId) const
{
    for (FilterWidget *widget : m_filterWidgets) {
        if (widget->filterId() == filterId)
            return widget;
    }
    return nullptr;
}

} // namespace entity_picture_editor_impl
