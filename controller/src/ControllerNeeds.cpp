/*
 * Defines the constructor and destructor of the otherwise abstract host interface.
 */
#include "ControllerNeeds.h"

ControllerNeeds::ControllerNeeds(QObject *parent) : QObject(parent) {}

ControllerNeeds::~ControllerNeeds() = default;
