/*
 * Forwards the board's static entry points to the implementation class and gives the widget its
 * preferred size, 800 by 600 device-independent pixels converted through DpiInfo.
 */
#include "TaskBoardView.h"

#include "dpi/DpiInfo.h"
#include "impl/TaskBoardViewImpl.h"

TaskBoardView::TaskBoardView(QWidget *parent)
    : QWidget(parent)
{
}

void TaskBoardView::popup(ViewContext *viewContext)
{
    task_board_view_impl::TaskBoardViewImpl::popup(viewContext);
}

QString TaskBoardView::captionText()
{
    return task_board_view_impl::TaskBoardViewImpl::captionText();
}

QSize TaskBoardView::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(800, 600));
}
