#pragma once

#include <QObject>
#include <QPointer>

#include "time_util/GreenTimer.h"


class ModelEvent;
class ViewContext;

namespace call_view_kit_impl {

// The ringtone while any room of the profile has a caller dialing my user: every 3 s,
// louder each time (from 0.1 by a factor of 1.6 up to 1) on the ringing device.
class IncomingDialingSoundPlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int RepeatIntervalMs = 3000;
    static constexpr double InitialVolume = 0.1;
    static constexpr double VolumeFactor = 1.6;

    IncomingDialingSoundPlayer(ViewContext *viewContext, QObject *parent);

    void refresh();
    void playSound();
    GreenTimer *timer() const { return m_timer; }
    double volume() const { return m_volume; }

private:
    void onModelEvent(const ModelEvent &event);

    ViewContext *m_viewContext;
    QPointer<GreenTimer> m_timer;
    double m_volume = InitialVolume;
};

// The beep while my user dials somebody in any room of the profile: every 3 s at 0.1.
class OutgoingDialingSoundPlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int RepeatIntervalMs = 3000;
    static constexpr double Volume = 0.1;

    OutgoingDialingSoundPlayer(ViewContext *viewContext, QObject *parent);

    void refresh();
    void playSound();
    GreenTimer *timer() const { return m_timer; }

private:
    void onModelEvent(const ModelEvent &event);

    ViewContext *m_viewContext;
    QPointer<GreenTimer> m_timer;
};

} // namespace call_view_kit_impl
