#pragma once

#include <QWidget>

class ViewContext;

namespace task_board_view_impl {

class SelectSortCriterionButton;
class ToggleSortOrderButton;

// "Sort: " followed by the criterion button and the order button.
class SortByWidget : public QWidget
{
    Q_OBJECT

public:
    SortByWidget(ViewContext *viewContext, QWidget *parent);

    SelectSortCriterionButton *criterionButton() const { return m_criterionButton; }
    ToggleSortOrderButton *orderButton() const { return m_orderButton; }

private:
    SelectSortCriterionButton *m_criterionButton;
    ToggleSortOrderButton *m_orderButton;
};

} // namespace task_board_view_impl
