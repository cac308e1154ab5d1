#pragma once

#include <QList>
#include <QWidget>

class QAction;
class User;

namespace find_user_widget_impl {

// One found user: names and a round button per action, which owns its action.
class FoundUserRow : public QWidget
{
    Q_OBJECT

public:
    FoundUserRow(const User &user, const QList<QAction *> &actions, QWidget *parent);

    qint64 userId() const { return m_userId; }
    QList<QAction *> actions() const { return m_actions; }

private:
    qint64 m_userId;
    QList<QAction *> m_actions;
};

} // namespace find_user_widget_impl
