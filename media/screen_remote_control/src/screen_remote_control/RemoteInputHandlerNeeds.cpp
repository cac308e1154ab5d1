/*
 * Defines the constructor and destructor of the handler's abstract host interface.
 */
#include "screen_remote_control/RemoteInputHandlerNeeds.h"

RemoteInputHandlerNeeds::RemoteInputHandlerNeeds(QObject *parent) : QObject(parent) {}

RemoteInputHandlerNeeds::~RemoteInputHandlerNeeds() = default;
