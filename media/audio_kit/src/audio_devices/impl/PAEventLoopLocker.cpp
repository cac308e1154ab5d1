/*
 * Holds a main loop's lock from construction until unlock() or destruction, whichever comes first,
 * and forgets the loop afterwards so it is released once.
 */
#include "audio_devices/impl/PAEventLoopLocker.h"

#include <pulse/thread-mainloop.h>

namespace audio_kit_impl {

PAEventLoopLocker::PAEventLoopLocker(pa_threaded_mainloop *mainLoop)
    : m_mainLoop(mainLoop)
{
    if (m_mainLoop)
        pa_threaded_mainloop_lock(m_mainLoop);
}

PAEventLoopLocker::~PAEventLoopLocker()
{
    unlock();
}

void PAEventLoopLocker::unlock()
{
    if (m_mainLoop)
        pa_threaded_mainloop_unlock(m_mainLoop);
    m_mainLoop = nullptr;
}

} // namespace audio_kit_impl
