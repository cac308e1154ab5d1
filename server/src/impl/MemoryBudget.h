#pragma once

#include <QtGlobal>

namespace ombrix_server_impl {

// The bytes the server holds for its connections: frames waiting to be sent (each
// counted once however many connections send it), what the sockets have taken but not
// yet passed to the system, and frames being read. Over the limit, connections stop
// reading until the sum falls to three quarters of it. One thread.
class MemoryBudget
{
public:
    explicit MemoryBudget(qint64 limitBytes) : m_limit(limitBytes) {}

    qint64 limit() const { return m_limit; }
    qint64 used() const { return m_used; }

    void add(qint64 bytes);
    void release(qint64 bytes) { add(-bytes); }
    // Moves an amount that a holder keeps accounted to its new value.
    void update(qint64 *accounted, qint64 now)
    {
        add(now - *accounted);
        *accounted = now;
    }

    // Whether connections must hold their reading; set over the limit, cleared at three
    // quarters of it.
    bool isReadingPaused() const { return m_readingPaused; }

private:
    qint64 m_limit;
    qint64 m_used = 0;
    bool m_readingPaused = false;
};

} // namespace ombrix_server_impl
