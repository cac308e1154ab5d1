#pragma once

struct pa_threaded_mainloop;

namespace audio_kit_impl {

// The scoped lock of a threaded main loop; a null loop makes every step a no-op.
class PAEventLoopLocker
{
public:
    explicit PAEventLoopLocker(pa_threaded_mainloop *mainLoop);
    ~PAEventLoopLocker();
    PAEventLoopLocker(const PAEventLoopLocker &) = delete;
    PAEventLoopLocker &operator=(const PAEventLoopLocker &) = delete;

    // Releases the lock early; the destructor then does nothing.
    void unlock();

private:
    pa_threaded_mainloop *m_mainLoop;
};

} // namespace audio_kit_impl
