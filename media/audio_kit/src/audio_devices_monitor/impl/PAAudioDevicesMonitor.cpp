/*
 * Holds one PulseAudio context on a threaded main loop and passes its device events on to the
 * registered monitors. addMonitor() makes or remakes the connection before it lists the monitor;
 * events then arrive in the callback on the loop's thread, which emits the monitors' signals while
 * holding the list's mutex. A second mutex covers the loop and context, so that connecting, which
 * waits on the loop, does not hold up the callback.
 */
#include "audio_devices_monitor/impl/PAAudioDevicesMonitor.h"

#include "audio_devices/impl/PAAudioUtils.h"
#include "audio_devices/impl/PAEventLoopLocker.h"
#include "audio_devices_monitor/AudioDevicesMonitor.h"

#include <QDebug>

#include <pulse/context.h>
#include <pulse/thread-mainloop.h>

using audio_kit_impl::PAAudioUtils;
using audio_kit_impl::PAEventLoopLocker;

namespace audio_devices_monitor_impl {

// Made on first use, whichever thread comes first, and destroyed at exit. After that
// globalInstance() returns null, so monitors have to be gone by then.
Q_GLOBAL_STATIC(PAAudioDevicesMonitor, globalMonitor)

PAAudioDevicesMonitor *PAAudioDevicesMonitor::globalInstance()
{
    return globalMonitor();
}

PAAudioDevicesMonitor::PAAudioDevicesMonitor() = default;

PAAudioDevicesMonitor::~PAAudioDevicesMonitor()
{
    {
        QMutexLocker locker(&m_subscriptionMutex);
        unsubscribe();
    }
    QMutexLocker locker(&m_mutex);
    m_monitors.clear();
}

void PAAudioDevicesMonitor::subscribe()
{
    // On failure addMonitor() still lists its monitor, which stays silent until a later
    // addMonitor() gets a connection.
    if (!PAAudioUtils::createPAContext(&m_mainLoop, &m_context)) {
        qCritical() << "Failed to create pa_event_loop & pa_context, audio devices monitoring is disabled";
        return;
    }
    PAEventLoopLocker loopLocker(m_mainLoop);
    // Set before the subscription is asked for, so that its first event already finds the
    // callback. The loop lock is held because libpulse demands it for context calls from other
    // threads.
    pa_context_set_subscribe_callback(m_context, &private_onEventsCallback, this);
    // The server holds the subscription before the first monitor is handed back: a change
    // made right after is heard.
    PAAudioUtils::waitForOperation(
        m_mainLoop, m_context,
        pa_context_subscribe(m_context, SubscriptionMask, &PAAudioUtils::signalMainLoopOnSuccess, m_mainLoop),
        QDeadlineTimer(PAAudioUtils::ServerAnswerTimeoutMs));
}

void PAAudioDevicesMonitor::unsubscribe()
{
    // Not under m_mutex: the loop thread may be waiting for it in the event callback.
    if (m_context) {
        PAEventLoopLocker loopLocker(m_mainLoop);
        // No callback runs while the loop lock is held, and once cleared none starts with this
        // object's pointer.
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    }
    // Outside the block above, so the loop lock is released: a threaded main loop must not be
    // stopped by a thread that holds it.
    PAAudioUtils::destroyPAContext(&m_mainLoop, &m_context);
}

bool PAAudioDevicesMonitor::isSubscribed() const
{
    QMutexLocker locker(&m_subscriptionMutex);
    return isSubscribedLocked();
}

// The caller holds m_subscriptionMutex. A context whose server went away is still there but no
// longer PA_CONTEXT_READY, which is how a lost subscription shows.
bool PAAudioDevicesMonitor::isSubscribedLocked() const
{
    if (!m_context)
        return false;
    PAEventLoopLocker loopLocker(m_mainLoop);
    return pa_context_get_state(m_context) == PA_CONTEXT_READY;
}

void PAAudioDevicesMonitor::addMonitor(AudioDevicesMonitor *monitor)
{
    {
        QMutexLocker locker(&m_subscriptionMutex);
        // Check and replacement share one lock, so that two threads adding monitors at once make
        // one connection. unsubscribe() first clears away a context left from a lost server.
        if (!isSubscribedLocked()) {
            unsubscribe();
            subscribe();
        }
    }
    QMutexLocker locker(&m_mutex);
    // A monitor listed twice would emit each signal twice.
    if (!m_monitors.contains(monitor))
        m_monitors.append(monitor);
}

void PAAudioDevicesMonitor::removeMonitor(AudioDevicesMonitor *monitor)
{
    QMutexLocker locker(&m_mutex);
    m_monitors.removeAll(monitor);
}

void PAAudioDevicesMonitor::private_onEventsCallback(pa_context *, pa_subscription_event_type_t type, uint32_t,
                                                     void *userData)
{
    auto *self = static_cast<PAAudioDevicesMonitor *>(userData);
    QMutexLocker locker(&self->m_mutex);
    // The type packs two fields into one integer. For a removed source it is 0x21: the facility
    // mask leaves 0x01 (source), the type mask 0x20 (remove), so devicesChanged is true.
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    const bool defaultChanged = facility == PA_SUBSCRIPTION_EVENT_SERVER && kind == PA_SUBSCRIPTION_EVENT_CHANGE;
    // Changes of an existing sink, source or card, such as a new volume, set neither flag and are
    // dropped.
    const bool devicesChanged =
        (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SOURCE
         || facility == PA_SUBSCRIPTION_EVENT_CARD)
        && (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE);
    for (AudioDevicesMonitor *monitor : std::as_const(self->m_monitors)) {
        if (defaultChanged) {
            emit monitor->systemDefaultAudioDeviceChanged(true);
            emit monitor->systemDefaultAudioDeviceChanged(false);
        } else if (devicesChanged) {
            emit monitor->availableAudioDevicesChanged();
        }
    }
}

} // namespace audio_devices_monitor_impl
