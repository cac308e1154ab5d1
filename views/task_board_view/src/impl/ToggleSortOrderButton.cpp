/*
 * Shows the board's sort direction as an arrow and flips it on a click. The constructor takes the
 * arrow from the stored configuration; a click writes the opposite order back to the profile and
 * swaps the arrow to match.
 */
#include "impl/ToggleSortOrderButton.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "glyphs/Glyphs.h"
#include "impl/TaskBoardConfig.h"
#include "widgets/button/MButtonStyle.h"

namespace task_board_view_impl {

ToggleSortOrderButton::ToggleSortOrderButton(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleLight::global());
    const bool descending = TaskBoardConfig::getFrom(viewContext->profile()).m_sortOrder != Qt::AscendingOrder;
    setIcon(descending ? Glyphs::arrowDown() : Glyphs::arrowUp());
    connect(this, &MButton::clicked, this, &ToggleSortOrderButton::onClicked);
}

void ToggleSortOrderButton::onClicked()
{
    // Read afresh at each click, so that saving the whole configuration keeps settings changed
    // elsewhere since the button was built.
    TaskBoardConfig config = TaskBoardConfig::getFrom(m_viewContext->profile());
    if (config.m_sortOrder != Qt::AscendingOrder) {
        config.m_sortOrder = Qt::AscendingOrder;
        setIcon(Glyphs::arrowUp());
    } else {
        config.m_sortOrder = Qt::DescendingOrder;
        setIcon(Glyphs::arrowDown());
    }
    config.saveTo(m_viewContext->profile());
}

} // namespace task_board_view_impl
