#pragma once

#include "PermissionState.h"
#include "PermissionStateChain.h"
#include "widgets/mmenu/MMenu.h"

namespace permissions_dialog_impl {

// The states a switch may select on its layer, one entry each; Inherited shows what it
// would yield.
class PermissionStateSwitchContextMenu : public MMenu
{
    Q_OBJECT

public:
    explicit PermissionStateSwitchContextMenu(QWidget *parent);

    void setPermissionStateChain(const PermissionStateChain &chain);

    // The translated name of the state; any other value gives its name.
    static QString toActionText(const PermissionState &state);

signals:
    void permissionStateSelected(const PermissionState &state);

public slots:
    void onMenuActionTriggered();
};

} // namespace permissions_dialog_impl
