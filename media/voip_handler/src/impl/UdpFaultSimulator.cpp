/*
 * Turns the configured loss percentage into a random drop decision for each call; 25 becomes
 * probability 0.25.
 */
#include "impl/UdpFaultSimulator.h"

#include "prime/RandomUtil.h"

namespace voip_handler_impl {

UdpFaultSimulator::UdpFaultSimulator(QObject *parent)
    : QObject(parent)
{
}

bool UdpFaultSimulator::ignoreUdpPacket() const
{
    return RandomUtil::randomDecision(m_config.m_udpPacketLossPercentage / 100.0);
}

} // namespace voip_handler_impl
