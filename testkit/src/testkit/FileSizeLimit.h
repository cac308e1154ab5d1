#pragma once

#include <QtGlobal>

#include <csignal>

#include <sys/resource.h>

namespace testkit {

// Caps the size of every file the process writes, as a full disk does, while it exists
// (RLIMIT_FSIZE): a write past the cap fails with EFBIG instead of raising SIGXFSZ.
// Files already larger keep their bytes; they only cannot grow.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        m_isActive = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        if (!m_isActive)
            return;
        rlimit limit = m_previous;
        limit.rlim_cur = rlim_t(bytes);
        m_isActive = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }

    ~FileSizeLimit() { lift(); }

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_isActive; }

    // Space returns: the previous limit holds again.
    void lift()
    {
        if (m_isActive)
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
        m_isActive = false;
    }

private:
    rlimit m_previous{};
    bool m_isActive = false;
};

} // namespace testkit
