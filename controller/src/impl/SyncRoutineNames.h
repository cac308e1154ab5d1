#pragma once

#include <QString>

namespace controller_impl {

// The steps of a synchronisation cycle, numbered as they appear in the progress display.
enum class SyncStep {
    UsersAndRooms = 1,
    UserPictures = 2,
    RoomPictures = 3,
    FetchTextMessages = 4,
    TextMessages = 5,
    Attachments = 6,
};

// "N. " followed by the step's title in the display language.
QString syncRoutineName(SyncStep step);

} // namespace controller_impl
