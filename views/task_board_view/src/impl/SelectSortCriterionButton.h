#pragma once

#include "widgets/button/MButton.h"

class QAction;
class ViewContext;

namespace task_board_view_impl {

// Names the sort criterion in lower case; a click offers all criteria in a menu, and a
// new choice is stored.
class SelectSortCriterionButton : public MButton
{
    Q_OBJECT

public:
    SelectSortCriterionButton(ViewContext *viewContext, QWidget *parent);

private slots:
    void onClicked();
    void onActionTriggered(QAction *action);

private:
    ViewContext *m_viewContext;
};

} // namespace task_board_view_impl
