#pragma once

#include "permission_watchers/PermissionStateWatchers.h"

// Granted exactly when the requester's final room permissions grant recording meetings
// (an Inherited state denies).
using RecordVoiceMeetingsPermissionWatcher = RoomPermissionStateWatcher<&RoomPermissions::canRecordMeetings>;
