#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class SelectUsersWidget;
class ViewContext;

namespace task_board_view_impl {

// The reporter filter popup: the user picker, stored on every change of its selection.
class ByIssueReporterFilterOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    ByIssueReporterFilterOptionsWidget(ViewContext *viewContext, QWidget *parent);

    static QString makeTitleForSelectedUsersCount(qint64 count);
    SelectUsersWidget *selectUsersWidget() const { return m_selectUsersWidget; }

private slots:
    void onSelectedUsersIdsChanged(const FlatSet<qint64> &userIds);

private:
    void save(const FlatSet<qint64> &userIds);

    ViewContext *m_viewContext;
    SelectUsersWidget *m_selectUsersWidget;
};

} // namespace task_board_view_impl
