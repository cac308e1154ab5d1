/*
 * Returns the current back-off step and advances the index, which stops at the last step.
 */
#include "impl/TemporaryFailureOfflineTimeouts.h"

namespace network_impl {

int TemporaryFailureOfflineTimeouts::nextTimeout()
{
    const int timeout = StepsInSeconds[std::size_t(m_index)];
    if (m_index < int(StepsInSeconds.size()) - 1)
        ++m_index;
    return timeout;
}

} // namespace network_impl
