#pragma once

#include <QList>
#include <QWidget>

class MLabel;
class QAction;
class ViewContext;

namespace find_user_widget_impl {

class ActionBar;
class UserThumbnailWidget;

// One found user: thumbnail, display name and user name with the search phrase
// highlighted, and the host's actions on the user.
class UserListItemWidget : public QWidget
{
    Q_OBJECT

public:
    UserListItemWidget(qint64 userId, const QString &searchPhrase, ViewContext *viewContext,
                       const QList<QAction *> &actions, QWidget *parent);

    qint64 userId() const { return m_userId; }
    MLabel *displayNameLabel() const { return m_displayNameLabel; }
    MLabel *userNameLabel() const { return m_userNameLabel; }
    ActionBar *actionBar() const { return m_actionBar; }

    void refresh();
    void setCollapsedToMinimumSize(bool collapsed);
    void onUsersUpdated(const QList<qint64> &userIds);

private:
    qint64 m_userId;
    QString m_searchPhrase;
    ViewContext *m_viewContext;
    MLabel *m_displayNameLabel;
    MLabel *m_userNameLabel;
    ActionBar *m_actionBar;
};

} // namespace find_user_widget_impl
