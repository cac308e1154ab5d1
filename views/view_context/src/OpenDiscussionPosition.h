#pragma once

#include <QMetaType>

// Where a discussion that is opened starts.
enum class OpenDiscussionPosition : int {
    Unchanged = 0, // keep the discussion's scroll position
    Top = 1,
    Bottom = 2,
};

Q_DECLARE_METATYPE(OpenDiscussionPosition)
