/*
 * Makes the concrete engine, keeping its type out of callers' sight.
 */
#include "VoipHandler.h"

#include "impl/VoipHandlerImpl.h"

VoipHandler *VoipHandler::createInstance(QObject *parent)
{
    return new voip_handler_impl::VoipHandlerImpl(parent);
}
