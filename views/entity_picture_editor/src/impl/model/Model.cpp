/*
 * Builds the editor's state objects as children of one model, which they keep as their event
 * channel. They receive it half-built, so their constructors may store the pointer but not call
 * its accessors.
 */
#include "impl/model/Model.h"

#include "impl/model/AdjustmentsModel.h"
#include "impl/model/FiltersModel.h"
#include "impl/model/PictureLoader.h"
#include "impl/model/PictureModel.h"

namespace entity_picture_editor_impl {

Model::Model(QObject *parent)
    : QObject(parent)
    , m_adjustmentsModel(new AdjustmentsModel(this, this))
    , m_pictureModel(new PictureModel(this, this))
    , m_filtersModel(new FiltersModel(this, this))
    , m_pictureLoader(new PictureLoader(this, this))
{
    // Lets both types be carried in variants and queued calls.
    qRegisterMetaType<ModelEvent>();
    qRegisterMetaType<FilterId>();
}

} // namespace entity_picture_editor_impl
