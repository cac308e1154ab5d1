/*
 * Describes model changes as small value objects: a base carrying a type tag, and derived classes
 * that may add the new and old state or the id needed to look it up. Emitters build a derived
 * event on the stack and pass it by reference through one signal, so a receiver can cast it back
 * during direct delivery. A copy made as the base type keeps only the tag.
 */
#pragma once

#include "impl/common/AdjustmentsSnapshot.h"
#include "impl/common/FilterId.h"

#include <QMetaType>
#include <QRect>

namespace entity_picture_editor_impl {

enum class ModelEventType {
    AdjustmentsChanged = 0,
    CurrentFilterChanged = 1,
    FilterImageChanged = 2,
    OriginalPictureChanged = 3,
    EditedPictureChanged = 4,
    EditedPictureCropAreaChanged = 5,
};

// One change of the editor model. Receivers switch on type() and cast to the class of
// that type; events carry no images, receivers read them from the model.
class ModelEvent
{
public:
    // The default argument gives the meta-type system a way to create an event without data.
    explicit ModelEvent(ModelEventType type = ModelEventType::OriginalPictureChanged)
        : m_type(type)
    {
    }
    virtual ~ModelEvent() = default;
    ModelEvent(const ModelEvent &) = default;
    ModelEvent &operator=(const ModelEvent &) = default;

    ModelEventType type() const { return m_type; }

private:
    ModelEventType m_type;
};

// The values of all adjustments after and before the change.
class AdjustmentsChangedModelEvent : public ModelEvent
{
public:
    AdjustmentsChangedModelEvent(const AdjustmentsSnapshot &newSnapshot, const AdjustmentsSnapshot &oldSnapshot)
        : ModelEvent(ModelEventType::AdjustmentsChanged)
        , newSnapshot(newSnapshot)
        , oldSnapshot(oldSnapshot)
    {
    }

    AdjustmentsSnapshot newSnapshot;
    AdjustmentsSnapshot oldSnapshot;
};

class CurrentFilterChangedModelEvent : public ModelEvent
{
public:
    // New comes before old, and both have the same type, so swapped arguments would compile
    // unnoticed.
    CurrentFilterChangedModelEvent(FilterId newFilterId, FilterId oldFilterId)
        : ModelEvent(ModelEventType::CurrentFilterChanged)
        , newFilterId(newFilterId)
        , oldFilterId(oldFilterId)
    {
    }

    FilterId newFilterId;
    FilterId oldFilterId;
};

// The preview of one filter changed.
class FilterImageChangedModelEvent : public ModelEvent
{
public:
    explicit FilterImageChangedModelEvent(FilterId filterId)
        : ModelEvent(ModelEventType::FilterImageChanged)
        , filterId(filterId)
    {
    }

    FilterId filterId;
};

// Carries nothing: the picture may have become null, so receivers read it from the picture model
// and check.
class OriginalPictureChangedModelEvent : public ModelEvent
{
public:
    OriginalPictureChangedModelEvent()
        : ModelEvent(ModelEventType::OriginalPictureChanged)
    {
    }
};

class EditedPictureChangedModelEvent : public ModelEvent
{
public:
    EditedPictureChangedModelEvent()
        : ModelEvent(ModelEventType::EditedPictureChanged)
    {
    }
};

class EditedPictureCropAreaChangedModelEvent : public ModelEvent
{
public:
    EditedPictureCropAreaChangedModelEvent(const QRect &newCropArea, const QRect &oldCropArea)
        : ModelEvent(ModelEventType::EditedPictureCropAreaChanged)
        , newCropArea(newCropArea)
        , oldCropArea(oldCropArea)
    {
    }

    // Either rectangle may be invalid when an area appears or disappears, but PictureModel does
    // not announce a change between two invalid ones.
    QRect newCropArea;
    QRect oldCropArea;
};

} // namespace entity_picture_editor_impl

// Has to stand outside the namespace, hence the qualified name.
Q_DECLARE_METATYPE(entity_picture_editor_impl::ModelEvent)
