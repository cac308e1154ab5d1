#pragma once

#include <QWidget>

class ViewContext;

namespace task_board_view_impl {

// The board's control row: the sort controls at the left; the six filters and the
// export at the right, between separators.
class ToolBar : public QWidget
{
    Q_OBJECT

public:
    ToolBar(ViewContext *viewContext, QWidget *parent);

private:
    ViewContext *m_viewContext;
};

} // namespace task_board_view_impl
