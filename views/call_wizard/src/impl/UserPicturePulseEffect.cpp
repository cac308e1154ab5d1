/*
 * A repeating timer writes a sine-shaped padding into the picture's options. The picture is held
 * by a QPointer, so both the ticks and the destructor's reset do nothing once it is deleted.
 */
#include "impl/UserPicturePulseEffect.h"

#include "UserPictureWidget.h"

#include <QTimer>

#include <cmath>
#include <numbers>

namespace call_wizard_impl {

UserPicturePulseEffect::UserPicturePulseEffect(UserPictureWidget *picture, QObject *parent)
    : QObject(parent)
    , m_picture(picture)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(IntervalMs);
    connect(m_timer, &QTimer::timeout, this, &UserPicturePulseEffect::onTick);
    m_timer->start();
}

UserPicturePulseEffect::~UserPicturePulseEffect()
{
    setPaddingInDip(0);
}

void UserPicturePulseEffect::setPaddingInDip(double padding)
{
    if (!m_picture)
        return;
    // The options are read afresh each time, so changes made to the others between ticks are kept.
    UserPictureOptions options = m_picture->userPictureOptions();
    options.m_paddingInDip = padding;
    m_picture->setUserPictureOptions(options);
}

void UserPicturePulseEffect::onTick()
{
    // Tick 0 gives 4 dip, tick 10 gives 8, tick 20 gives 4 and tick 30 gives 0; tick 40 starts
    // over.
    const double phase = 2 * std::numbers::pi * (m_tick % TicksPerPeriod) / TicksPerPeriod;
    setPaddingInDip((std::sin(phase) + 1) * 4);
    ++m_tick;
}

} // namespace call_wizard_impl
