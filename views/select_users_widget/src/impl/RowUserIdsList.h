#pragma once

#include "PickerLayout.h"

#include <QtGlobal>

#include <array>

namespace select_users_widget_impl {

// The user ids of one table row; ten is the table's largest column count.
struct RowUserIdsList
{
    static constexpr qint64 MaxColumnCount = PickerLayout::MaxColumnCount;

    qint64 columnCount = 1;
    qint64 count = 0;
    std::array<qint64, MaxColumnCount> ids{};
};

} // namespace select_users_widget_impl
