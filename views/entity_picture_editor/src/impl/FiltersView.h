#pragma once

#include "impl/common/FilterId.h"

#include <QList>
#include <QWidget>

class MScrollArea;

namespace entity_picture_editor_impl {

class FilterWidget;
class FiltersViewWidget;
class Model;
class ModelEvent;

// The five filter previews in a horizontal strip that scrolls when it is too narrow.
class FiltersView : public QWidget
{
    Q_OBJECT

public:
    FiltersView(Model *model, QWidget *parent);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;

    const QList<FilterWidget *> &filtersWidgets() const;
    FilterWidget *getFilterViewByFilterId(const FilterId &filterId) const;
    void updateScrollArea();

    MScrollArea *scrollArea() const { return m_scrollArea; }

public slots:
    void onModelEvent(const entity_picture_editor_impl::ModelEvent &event);

private:
    Model *m_model;
    MScrollArea *m_scrollArea;
    FiltersViewWidget *m_content;
};

} // namespace entity_picture_editor_impl
