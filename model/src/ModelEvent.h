#pragma once

#include "ModelEventType.h"

#include <QString>

// A change of the runtime model, built on the emitter's stack and handed to receivers by
// const reference; receivers switch on type() and read the class of that type.
class ModelEvent
{
public:
    explicit ModelEvent(ModelEventType type) : m_type(type) {}
    virtual ~ModelEvent() = default;

    ModelEventType type() const { return m_type; }

    // The type's name followed by "[..]" unless a class writes its fields.
    virtual QString toString() const;

protected:
    ModelEvent(const ModelEvent &) = default;
    ModelEvent &operator=(const ModelEvent &) = default;

private:
    ModelEventType m_type;
};
