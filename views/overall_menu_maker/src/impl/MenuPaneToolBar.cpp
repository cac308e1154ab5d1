/*
 * Lays out one button per action in a grid that is rebuilt from scratch on each change. The
 * buttons are direct children of the tool bar, and that child list is the only record of them.
 */
#include "impl/MenuPaneToolBar.h"

#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QAction>
#include <QGridLayout>

namespace overall_menu_maker_impl {

MenuPaneToolBar::MenuPaneToolBar(QWidget *parent)
    : QWidget(parent)
{
}

void MenuPaneToolBar::addAction(QAction *action)
{
    auto *button = new MButton(action, this);
    button->setStyle(MButtonStyleLight::global());
    // The signal covers every property of an action, so a new text or icon also triggers a
    // rebuild.
    connect(action, &QAction::changed, this, &MenuPaneToolBar::relayout);
    relayout();
}

void MenuPaneToolBar::addActions(const QList<QAction *> &actions)
{
    for (QAction *action : actions)
        addAction(action);
}

void MenuPaneToolBar::relayout()
{
    // A widget takes a new layout only once the old one is gone. Deleting a layout leaves its
    // buttons alive.
    delete layout();
    auto *grid = new QGridLayout(this);
    grid->setSpacing(DpiInfo(this).dipToLogicalX(4));
    grid->setContentsMargins(0, 0, 0, 0);
    const QList<MButton *> buttons = visibleButtons();
    // With five columns, button 7 lands in row 1, column 2, both counted from 0.
    for (int n = 0; n < buttons.size(); ++n)
        grid->addWidget(buttons.at(n), n / ColumnCount, n % ColumnCount);
}

// Buttons of hidden actions are skipped but stay children, so they regain their place when shown.
QList<MButton *> MenuPaneToolBar::visibleButtons() const
{
    QList<MButton *> visible;
    for (MButton *button : findChildren<MButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->action() && button->action()->isVisible())
            visible.append(button);
    }
    return visible;
}

} // namespace overall_menu_maker_impl
