/*
 * Builds one round button per action, in list order, and can reduce the buttons to their icons.
 */
#include "impl/ActionBar.h"

#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QAction>
#include <QHBoxLayout>

namespace find_user_widget_impl {

ActionBar::ActionBar(const QList<QAction *> &actions, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QAction *action : actions) {
        auto *button = new MButton(this);
        // The actions arrive without a parent; from here each is deleted along with its button.
        action->setParent(button);
        button->setAction(action, true);
        button->setStyle(MButtonStyleRound::global());
        layout->addWidget(button);
    }
}

void ActionBar::setCollapsedToMinimumSize(bool collapsed)
{
    // A button without an icon keeps its text, since it would otherwise show nothing.
    for (MButton *button : findChildren<MButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (!button->displayedIcon().isNull())
            button->setTextVisible(!collapsed);
    updateGeometry();
}

} // namespace find_user_widget_impl
