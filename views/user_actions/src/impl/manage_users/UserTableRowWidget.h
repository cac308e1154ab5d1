#pragma once

#include <QList>
#include <QWidget>

class ViewContext;

namespace user_actions_impl {

// The tiles of one row, each a column's width, aligned left.
class UserTableRowWidget : public QWidget
{
    Q_OBJECT

public:
    UserTableRowWidget(const QList<qint64> &userIds, int numberOfColumns, ViewContext *viewContext,
                       const QString &searchPhrase, QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_numberOfColumns;
};

} // namespace user_actions_impl
