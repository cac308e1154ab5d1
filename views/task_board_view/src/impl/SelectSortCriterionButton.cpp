/*
 * Shows the stored sort criterion as the button's text and lets a menu change it. A click builds a
 * menu from allCriteria, each action carrying its criterion's number; the triggered action's
 * number goes back through fromInt and, if it is new, into the label and the profile's
 * TaskBoardConfig.
 */
#include "impl/SelectSortCriterionButton.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/IssueSortCriterion.h"
#include "impl/TaskBoardConfig.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/mmenu/MMenu.h"

#include <QActionGroup>

namespace task_board_view_impl {

SelectSortCriterionButton::SelectSortCriterionButton(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleLight::global());
    const int stored = TaskBoardConfig::getFrom(viewContext->profile()).m_sortCriterion;
    setText(IssueSortCriterion::fromInt(stored).displayString().toLower());
    connect(this, &MButton::clicked, this, &SelectSortCriterionButton::onClicked);
}

void SelectSortCriterionButton::onClicked()
{
    auto *menu = new MMenu(this);
    auto *group = new QActionGroup(menu);
    // The group serves as one signal for the whole menu, not as a radio choice.
    group->setExclusive(false);
    for (const IssueSortCriterion criterion : IssueSortCriterion::allCriteria()) {
        auto *action = new MAction(criterion.displayString(), menu);
        action->setData(int(criterion.value()));
        menu->addAction(action);
        group->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, &SelectSortCriterionButton::onActionTriggered);
    menu->popup();
}

void SelectSortCriterionButton::onActionTriggered(QAction *action)
{
    const IssueSortCriterion criterion = IssueSortCriterion::fromInt(action->data().toInt());
    TaskBoardConfig config = TaskBoardConfig::getFrom(m_viewContext->profile());
    // Compared with the raw stored number: with a stored 9 the label reads as creation time, yet
    // choosing that entry still replaces the 9 by 0.
    if (int(criterion.value()) == config.m_sortCriterion)
        return;
    setText(criterion.displayString().toLower());
    config.m_sortCriterion = criterion.value();
    config.saveTo(m_viewContext->profile());
}

} // namespace task_board_view_impl
