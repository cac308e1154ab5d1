#pragma once

#include "time_util/GreenTimer.h"

namespace controller_impl {

// Calls the receiver's slot on the next tick of the thread's green timers, never within
// the current call; dropped when the receiver goes away first.
template <typename Receiver>
void callOnNextTick(Receiver *receiver, void (Receiver::*slot)())
{
    auto *timer = new GreenTimer(receiver);
    QObject::connect(timer, &GreenTimer::timeout, receiver, slot);
    QObject::connect(timer, &GreenTimer::timeout, timer, &QObject::deleteLater);
    timer->setInterval(0);
    timer->setSingleShot(true);
    timer->start();
}

} // namespace controller_impl
