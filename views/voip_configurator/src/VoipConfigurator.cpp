/*
 * Builds the implementation behind the interface, as a QObject child of the given parent.
 */
#include "VoipConfigurator.h"

#include "impl/VoipConfiguratorImpl.h"

VoipConfigurator *VoipConfigurator::createImpl(VoipHandler *voipHandler, ViewContext *viewContext, QObject *parent)
{
    return new voip_configurator_impl::VoipConfiguratorImpl(voipHandler, viewContext, parent);
}
