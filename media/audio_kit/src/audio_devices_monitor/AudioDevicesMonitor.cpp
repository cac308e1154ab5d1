/*
 * Ties registration with the process-wide subscription to a monitor's lifetime: listed in the
 * constructor, taken off in the destructor, before the QObject part goes.
 */
#include "audio_devices_monitor/AudioDevicesMonitor.h"

#include "audio_devices_monitor/impl/PAAudioDevicesMonitor.h"

using audio_devices_monitor_impl::PAAudioDevicesMonitor;

AudioDevicesMonitor::AudioDevicesMonitor(QObject *parent)
    : QObject(parent)
{
    PAAudioDevicesMonitor::globalInstance()->addMonitor(this);
}

AudioDevicesMonitor::~AudioDevicesMonitor()
{
    PAAudioDevicesMonitor::globalInstance()->removeMonitor(this);
}
