/*
 * Keeps the running byte sum and switches the reading pause with a gap between its two thresholds.
 */
#include "impl/MemoryBudget.h"

namespace ombrix_server_impl {

void MemoryBudget::add(qint64 bytes)
{
    m_used += bytes;
    Q_ASSERT(m_used >= 0);
    // With a limit of 400, reading pauses at 401 and resumes at 300; from 301 to 400 the flag
    // keeps its value, so it does not flicker.
    if (m_used > m_limit)
        m_readingPaused = true;
    else if (m_used <= m_limit / 4 * 3)
        m_readingPaused = false;
}

} // namespace ombrix_server_impl
