#include "audio_devices/impl/AudioReconfigurationTimer.h"

#include "time_util/GreenTimer.h"

#include <QEvent>
#include <QMetaObject>

namespace audio_kit_impl {

AudioReconfigurationTimer::AudioReconfigurationTimer(QObject *parent)
    : QObject(parent)
    , m_timer(new GreenTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(IntervalMs);
    connect(m_timer, &GreenTimer::timeout, this, &AudioReconfigurationTimer::onTimeout);
}

void AudioReconfigurationTimer::start()
{
    m_timer->start();
}

void AudioReconfigurationTimer::stop()
{
    m_timer->stop();
}

bool AudioReconfigurationTimer::isActive() const
{
    return m_timer->isActive();
}

bool AudioReconfigurationTimer::event(QEvent *event)
{
    // A green timer is scheduled in its thread: one pending while the endpoint moves to
    // another thread (a tester's) is started again over there.
    if (event->type() == QEvent::ThreadChange && m_timer->isActive()) {
        m_timer->stop();
        QMetaObject::invokeMethod(this, &AudioReconfigurationTimer::start, Qt::QueuedConnection);
    }
    return QObject::event(event);
}

void AudioReconfigurationTimer::onTimeout()
{
    emit timeout(m_running);
}

} // namespace audio_kit_impl
