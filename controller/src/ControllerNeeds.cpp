#include "ControllerNeeds.h"

#include "Model.h"

ControllerNeeds::ControllerNeeds(QObject *parent) : QObject(parent) {}

ControllerNeeds::~ControllerNeeds() = default;

Engine *ControllerNeeds::engine() const
{
    return model()->engine();
}
