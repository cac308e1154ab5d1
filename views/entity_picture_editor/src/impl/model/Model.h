#pragma once

#include "impl/model/ModelEvent.h"

#include <QObject>

namespace entity_picture_editor_impl {

class AdjustmentsModel;
class FiltersModel;
class PictureLoader;
class PictureModel;

// The whole editing state of one editor window: the pictures and crop area, the
// adjustment values, the filter and its previews. Every change is announced through
// modelEvent, delivered directly, so receivers see the model already in its new state.
class Model : public QObject
{
    Q_OBJECT

public:
    explicit Model(QObject *parent);

    AdjustmentsModel *adjustmentsModel() const { return m_adjustmentsModel; }
    PictureModel *pictureModel() const { return m_pictureModel; }
    FiltersModel *filtersModel() const { return m_filtersModel; }
    // Decodes the pictures the user brings in (files, drops, the clipboard).
    PictureLoader *pictureLoader() const { return m_pictureLoader; }

signals:
    void modelEvent(const entity_picture_editor_impl::ModelEvent &event);

private:
    AdjustmentsModel *m_adjustmentsModel;
    PictureModel *m_pictureModel;
    FiltersModel *m_filtersModel;
    PictureLoader *m_pictureLoader;
};

} // namespace entity_picture_editor_impl
