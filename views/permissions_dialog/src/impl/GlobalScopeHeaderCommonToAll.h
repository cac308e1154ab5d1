#pragma once

#include "impl/PermissionTableColumnHeader.h"

namespace permissions_dialog_impl {

// The head of the global column that holds for every user.
class GlobalScopeHeaderCommonToAll : public PermissionTableColumnHeader
{
    Q_OBJECT

public:
    explicit GlobalScopeHeaderCommonToAll(QWidget *parent = nullptr);
};

} // namespace permissions_dialog_impl
