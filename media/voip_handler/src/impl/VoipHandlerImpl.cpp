#include "impl/VoipHandlerImpl.h"

namespace voip_handler_impl {

VoipHandlerImpl::VoipHandlerImpl(QObject *parent)
    : VoipHandler(parent)
{
}

VoipHandlerImpl::~VoipHandlerImpl()
{
    stop();
}

void VoipHandlerImpl::start(UdpActiveObject *, const VoipConfig &, const VoipIntercomSummary &)
{
    stop();
    m_isRunning = true;
}

void VoipHandlerImpl::stop()
{
    m_isRunning = false;
}

void VoipHandlerImpl::setVoipConfig(const VoipConfig &)
{
}

void VoipHandlerImpl::setVoipIntercomSummary(const VoipIntercomSummary &)
{
}

void VoipHandlerImpl::setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &)
{
}

} // namespace voip_handler_impl
