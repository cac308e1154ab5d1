#pragma once

#include "PermissionState.h"
#include "PermissionStateChain.h"
#include "impl/PermissionStateSwitchContextMenu.h"

#include <QPointer>
#include <QWidget>

class SvgIconWidget;

namespace permissions_dialog_impl {

// The cell of one permission in one level: shows what the top layer of the permission's
// chain selects (and, for Inherited, what it inherits); a click offers the states the
// layer may select. It sends nothing: a choice changes the chain's top layer and emits
// changed() and then editedByUser(); the icon follows the chain its owner sets.
class PermissionStateSwitch : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionStateSwitch(QWidget *parent = nullptr);

    void setPermissionStateChain(const PermissionStateChain &chain);
    const PermissionStateChain &permissionStateChain() const { return m_chain; }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // The open menu, null when none is open.
    PermissionStateSwitchContextMenu *contextMenu() const { return m_menu; }
    SvgIconWidget *iconWidget() const { return m_iconWidget; }

    void refresh();

    bool event(QEvent *event) override;

signals:
    void changed();
    void editedByUser();

public slots:
    void onClicked();
    void onPermissionStateSelected(const PermissionState &state);

private:
    SvgIconWidget *m_iconWidget = nullptr;
    PermissionStateChain m_chain;
    QPointer<PermissionStateSwitchContextMenu> m_menu;
};

} // namespace permissions_dialog_impl
