/*
 * Connects to the PulseAudio server and turns its asynchronous answers into blocking calls with a
 * deadline. A caller holds the loop lock, starts a request and sleeps in waitFor, while callbacks
 * on the loop thread fill a request structure and signal the loop. These structures live on the
 * waiting function's stack, so a callback must have run or been cancelled before that function
 * returns. Contexts come from createPAContext and go back through destroyPAContext.
 */
#include "audio_devices/impl/PAAudioUtils.h"

#include "audio_devices/impl/PAEventLoopLocker.h"

#include <QDebug>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/rtclock.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

namespace audio_kit_impl {

namespace {

constexpr const char *ClientName = "QuillmarshAudio";

// Wakes waitFor on each context state change. The waiter reads the state itself, so nothing else
// is passed on.
void signalMainLoop(pa_context *, void *userData)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(userData), 0);
}

// Lives on the stack of waitFor and links its timer to its waiting loop.
struct Deadline
{
    pa_threaded_mainloop *mainLoop;
    bool expired = false;
};

void onDeadline(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userData)
{
    auto *deadline = static_cast<Deadline *>(userData);
    deadline->expired = true;
    pa_threaded_mainloop_signal(deadline->mainLoop, 0);
}


// Filled by onServerInfo. The device keeps its default value when the server gives no answer or no
// name.
struct DefaultDeviceRequest
{
    pa_threaded_mainloop *mainLoop;
    bool isInput;
    MediaDeviceInfo device;
};

void onServerInfo(pa_context *, const pa_server_info *info, void *userData)
{
    auto *request = static_cast<DefaultDeviceRequest *>(userData);
    // The info is null when the request failed. The signal below is sent in either case, so the
    // waiter does not sleep on until the deadline.
    if (info) {
        const char *name = request->isInput ? info->default_source_name : info->default_sink_name;
        if (name)
            request->device = MediaDeviceInfo(QString::fromUtf8(name), QString());
    }
    pa_threaded_mainloop_signal(request->mainLoop, 0);
}

// The finished flag is set by the closing call of the list, which tells a complete list, even an
// empty one, from one cut off by the deadline.
struct DeviceListRequest
{
    pa_threaded_mainloop *mainLoop;
    MediaDeviceInfoList devices;
    bool finished = false;
};

template <typename Info>
void onDeviceInfo(const Info *info, int eol, DeviceListRequest *request, bool listed)
{
    // The library calls once per device with eol 0, then once more with a positive value at the
    // end or a negative one on error. An error discards the devices gathered so far but still
    // finishes the request.
    if (eol != 0) {
        if (eol < 0)
            request->devices.clear();
        request->finished = true;
        pa_threaded_mainloop_signal(request->mainLoop, 0);
        return;
    }
    // The strings are copied here, because the info is valid only during the callback.
    if (info && listed)
        request->devices.append(MediaDeviceInfo(QString::fromUtf8(info->name), QString::fromUtf8(info->description)));
}

void onSourceInfo(pa_context *, const pa_source_info *info, int eol, void *userData)
{
    // The monitor of an output is not an input.
    onDeviceInfo(info, eol, static_cast<DeviceListRequest *>(userData),
                 info && info->monitor_of_sink == PA_INVALID_INDEX);
}

void onSinkInfo(pa_context *, const pa_sink_info *info, int eol, void *userData)
{
    onDeviceInfo(info, eol, static_cast<DeviceListRequest *>(userData), true);
}

} // namespace

void PAAudioUtils::signalMainLoopOnSuccess(pa_context *, int, void *mainLoop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(mainLoop), 0);
}

void PAAudioUtils::waitForOperation(pa_threaded_mainloop *mainLoop, pa_context *context, pa_operation *operation,
                                    const QDeadlineTimer &deadline)
{
    // A request that could not be sent has no operation, and the caller's result keeps its initial
    // value.
    if (!operation)
        return;
    waitFor(
        mainLoop, context, [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; },
        deadline);
    // Still running means that the deadline passed. Without the cancel, a late answer would write
    // to the caller's request after it has left the stack.
    if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
}

bool PAAudioUtils::waitFor(pa_threaded_mainloop *mainLoop, pa_context *context, const std::function<bool()> &done,
                           const QDeadlineTimer &deadline)
{
    // Skips the timer when the condition already holds or no time is left.
    if (done() || deadline.hasExpired())
        return done();
    Deadline expiry{mainLoop};
    // Waiting on the loop has no timeout of its own, so a timer event on the same loop supplies
    // the wake-up. If 300 ms of a 2000 ms deadline are used up, it fires 1700000 microseconds from
    // now.
    pa_time_event *timer = pa_context_rttime_new(
        context, pa_rtclock_now() + pa_usec_t(deadline.remainingTime()) * PA_USEC_PER_MSEC, &onDeadline, &expiry);
    // The wait releases the lock while sleeping and holds it again on return. Any signal on this
    // loop wakes it, so the condition is checked anew each time.
    while (!done() && !expiry.expired)
        pa_threaded_mainloop_wait(mainLoop);
    // Freed under the lock before expiry goes out of scope, so the timer cannot fire into a dead
    // object.
    if (timer)
        pa_threaded_mainloop_get_api(mainLoop)->time_free(timer);
    // Asked once more, so that an answer arriving together with the deadline still counts.
    return done();
}

bool PAAudioUtils::createPAContext(pa_threaded_mainloop **mainLoop, pa_context **context,
                                   const QDeadlineTimer &deadline)
{
    *context = nullptr;
    *mainLoop = pa_threaded_mainloop_new();
    if (!*mainLoop) {
        qCritical() << "Failed to call pa_threaded_mainloop_new";
        return false;
    }
    // The loop thread runs from here on. If it did not start there is nothing to stop, and the
    // loop is freed directly.
    if (const int result = pa_threaded_mainloop_start(*mainLoop); result < 0) {
        qCritical().noquote() << "Failed to call pa_threaded_mainloop_start, error: " + QString::number(result);
        pa_threaded_mainloop_free(*mainLoop);
        *mainLoop = nullptr;
        return false;
    }

    PAEventLoopLocker locker(*mainLoop);
    *context = pa_context_new(pa_threaded_mainloop_get_api(*mainLoop), ClientName);
    if (!*context) {
        qCritical() << "Failed to call pa_context_new";
    } else {
        // Set before connecting, because the wait below depends on its signals.
        pa_context_set_state_callback(*context, &signalMainLoop, *mainLoop);
        if (const int result = pa_context_connect(*context, nullptr, PA_CONTEXT_NOFLAGS, nullptr); result < 0) {
            qCritical().noquote() << "Failed to call pa_context_connect, error: " + QString::number(result);
        } else {
            pa_context *connecting = *context;
            waitFor(
                *mainLoop, connecting,
                [connecting] {
                    const pa_context_state_t state = pa_context_get_state(connecting);
                    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
                },
                deadline);
            // The wait also ends on a failed or terminated context, so only the state itself
            // decides about success.
            const pa_context_state_t state = pa_context_get_state(connecting);
            if (state == PA_CONTEXT_READY)
                return true;
            // Failed, or no answer in time.
            qCritical().noquote() << "Failed to wait for PA_CONTEXT_READY, error state: " + QString::number(int(state));
        }
    }

    // Released first, because destroyPAContext stops the loop, which must not happen with the lock
    // held.
    locker.unlock();
    destroyPAContext(mainLoop, context);
    return false;
}

// Accepts null pointers and nulls what it frees, so it also cleans up after a partial setup. It
// must not be called on the loop thread, which it joins.
void PAAudioUtils::destroyPAContext(pa_threaded_mainloop **mainLoop, pa_context **context)
{
    PAEventLoopLocker locker(*mainLoop);
    if (*context) {
        // Detached first, so that disconnecting no longer triggers the signal callback.
        pa_context_set_state_callback(*context, nullptr, nullptr);
        pa_context_disconnect(*context);
        pa_context_unref(*context);
        *context = nullptr;
    }
    locker.unlock();
    if (*mainLoop) {
        pa_threaded_mainloop_stop(*mainLoop);
        pa_threaded_mainloop_free(*mainLoop);
        *mainLoop = nullptr;
    }
}

MediaDeviceInfo PAAudioUtils::getDefaultNativeAudioDevice(pa_threaded_mainloop *mainLoop, pa_context *context,
                                                          bool isInput, const QDeadlineTimer &deadline)
{
    // May live on the stack because waitForOperation returns only once the callback can no longer
    // run.
    DefaultDeviceRequest request{mainLoop, isInput, MediaDeviceInfo()};
    pa_operation *operation = pa_context_get_server_info(context, &onServerInfo, &request);
    waitForOperation(mainLoop, context, operation, deadline);
    return request.device;
}

// Opens a connection just for this list and closes it again, blocking the caller until the answer
// or the deadline.
MediaDeviceInfoList PAAudioUtils::getNativeAudioDevices(bool isInput)
{
    const QDeadlineTimer deadline(ServerAnswerTimeoutMs);
    pa_threaded_mainloop *mainLoop = nullptr;
    pa_context *context = nullptr;
    if (!createPAContext(&mainLoop, &context, deadline))
        return {};

    DeviceListRequest request{mainLoop, {}, false};
    {
        PAEventLoopLocker locker(mainLoop);
        pa_operation *operation = isInput ? pa_context_get_source_info_list(context, &onSourceInfo, &request)
                                          : pa_context_get_sink_info_list(context, &onSinkInfo, &request);
        waitForOperation(mainLoop, context, operation, deadline);
        // A list the server did not finish in time is no answer.
        if (!request.finished)
            request.devices.clear();
    }
    // The block above has given up the lock by now, as stopping the loop requires.
    destroyPAContext(&mainLoop, &context);
    return request.devices;
}

} // namespace audio_kit_impl
