#pragma once

#include "impl/common/FilterId.h"

#include <QWidget>

class MouseClickWatcherEvent;

namespace entity_picture_editor_impl {

class Model;
class ModelEvent;

// One clickable filter preview; the current filter's preview has a white frame.
class FilterWidget : public QWidget
{
    Q_OBJECT

public:
    FilterWidget(Model *model, const FilterId &filterId, QWidget *parent);

    FilterId filterId() const { return m_filterId; }

public slots:
    void onModelEvent(const entity_picture_editor_impl::ModelEvent &event);
    void onMouseLeftButtonClicked(const MouseClickWatcherEvent &event);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Model *m_model;
    FilterId m_filterId;
};

} // namespace entity_picture_editor_impl
