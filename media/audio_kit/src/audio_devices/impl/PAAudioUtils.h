#pragma once

#include "misc/MediaDeviceInfoList.h"

#include <QDeadlineTimer>

#include <functional>

struct pa_context;
struct pa_operation;
struct pa_threaded_mainloop;

namespace audio_kit_impl {

// Connected contexts and the device questions asked of the sound server. Every wait for
// the server is bounded (one question, however many steps it takes, by one deadline of
// ServerAnswerTimeoutMs), so a hung server answers as an unreachable one.
class PAAudioUtils
{
public:
    PAAudioUtils() = delete;

    static constexpr int ServerAnswerTimeoutMs = 2000;

    // A started threaded main loop and a context connected to the default server, the
    // loop unlocked; both null on failure.
    static bool createPAContext(pa_threaded_mainloop **mainLoop, pa_context **context,
                                const QDeadlineTimer &deadline = QDeadlineTimer(ServerAnswerTimeoutMs));
    // Disconnects and frees what createPAContext made (the loop must not be locked by
    // the caller); the loop thread has ended when it returns.
    static void destroyPAContext(pa_threaded_mainloop **mainLoop, pa_context **context);

    // The server's default source (input) or sink (output) name as the id, no name; an
    // empty id when the server does not say. The caller holds the loop lock.
    static MediaDeviceInfo getDefaultNativeAudioDevice(pa_threaded_mainloop *mainLoop, pa_context *context,
                                                       bool isInput,
                                                       const QDeadlineTimer &deadline = QDeadlineTimer(ServerAnswerTimeoutMs));
    // The real inputs (never the monitor of an output) or the outputs, in server order;
    // empty when no server answers.
    static MediaDeviceInfoList getNativeAudioDevices(bool isInput);

    // With the loop locked: waits until `done` holds or the deadline passes, and returns
    // `done`'s last value. The loop's callbacks must signal it.
    static bool waitFor(pa_threaded_mainloop *mainLoop, pa_context *context, const std::function<bool()> &done,
                        const QDeadlineTimer &deadline);
    // With the loop locked: waits for a running operation, cancelling it when the server
    // does not answer in time so that its callback never runs later; then releases it.
    static void waitForOperation(pa_threaded_mainloop *mainLoop, pa_context *context, pa_operation *operation,
                                 const QDeadlineTimer &deadline);
    // A success callback for an operation waited for: the loop given as user data wakes.
    static void signalMainLoopOnSuccess(pa_context *context, int success, void *mainLoop);
};

} // namespace audio_kit_impl
