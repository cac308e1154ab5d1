#pragma once

#include "TaskBoardView.h"

class ViewContext;

namespace task_board_view_impl {

class ColumnRack;
class ToolBar;

// The board's window: the tool bar above the column rack, each in a scroll area that
// scrolls sideways only.
class TaskBoardViewImpl : public TaskBoardView
{
    Q_OBJECT

public:
    static void popup(ViewContext *viewContext);
    static QString captionText();

    TaskBoardViewImpl(ViewContext *viewContext, QWidget *parent);

    ToolBar *toolBar() const { return m_toolBar; }
    ColumnRack *columnRack() const { return m_columnRack; }

private:
    ViewContext *m_viewContext;
    ToolBar *m_toolBar = nullptr;
    ColumnRack *m_columnRack = nullptr;
};

} // namespace task_board_view_impl
