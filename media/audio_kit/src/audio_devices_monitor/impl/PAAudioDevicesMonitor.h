#pragma once

#include <QList>
#include <QMutex>
#include <QRecursiveMutex>

#include <pulse/subscribe.h>

class AudioDevicesMonitor;
struct pa_context;
struct pa_threaded_mainloop;

namespace audio_devices_monitor_impl {

// The one subscription to the sound server's device events of the process, fanned out
// to every registered monitor. Lives from the first monitor until the process exits.
class PAAudioDevicesMonitor
{
public:
    // Sinks, sources, the server and cards.
    static constexpr pa_subscription_mask_t SubscriptionMask = pa_subscription_mask_t(
        PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER
        | PA_SUBSCRIPTION_MASK_CARD);

    static PAAudioDevicesMonitor *globalInstance();

    PAAudioDevicesMonitor();
    ~PAAudioDevicesMonitor();
    PAAudioDevicesMonitor(const PAAudioDevicesMonitor &) = delete;
    PAAudioDevicesMonitor &operator=(const PAAudioDevicesMonitor &) = delete;

    // Registers a monitor once. The subscription is made with the first monitor, and made
    // again for a later one when it was lost with its server, so that monitors made after
    // the server restarted hear the new one.
    void addMonitor(AudioDevicesMonitor *monitor);
    // Waits for a running emission to end.
    void removeMonitor(AudioDevicesMonitor *monitor);
    // Whether the subscription is connected.
    bool isSubscribed() const;

    static void private_onEventsCallback(pa_context *context, pa_subscription_event_type_t type, uint32_t index,
                                         void *userData);

private:
    void subscribe();
    void unsubscribe();
    bool isSubscribedLocked() const;

    pa_threaded_mainloop *m_mainLoop = nullptr;
    pa_context *m_context = nullptr;
    QList<AudioDevicesMonitor *> m_monitors;
    QRecursiveMutex m_mutex;
    // Guards the loop and context while they are made or replaced.
    mutable QMutex m_subscriptionMutex;
};

} // namespace audio_devices_monitor_impl
