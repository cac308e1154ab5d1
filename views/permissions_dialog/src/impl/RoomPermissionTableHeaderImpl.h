#pragma once

#include "impl/PermissionTableColumnHeader.h"

namespace permissions_dialog_impl {

// A column head of a room permission table.
class RoomPermissionTableHeaderImpl : public PermissionTableColumnHeader
{
    Q_OBJECT

public:
    using PermissionTableColumnHeader::PermissionTableColumnHeader;
};

} // namespace permissions_dialog_impl
