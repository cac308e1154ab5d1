#pragma once

#include "DateTimeDuration.h"

#include <QtGlobal>

// What the schedule needs of a meeting message: its id, its room and its time slot
// (null for a meeting without one).
struct MeetingSlot
{
    qint64 textMessageId = 0;
    qint64 roomId = 0;
    DateTimeDuration dateTimeDuration;

    friend bool operator==(const MeetingSlot &a, const MeetingSlot &b) = default;
};
