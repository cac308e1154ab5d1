#pragma once

#include <QWidget>

class StaticUserPictureWidget;
class UserDisplayNameLabel;
class UserNameLabel;
class ViewContext;

namespace user_actions_impl {

// One user of the grid: picture with role and presence badges, display name and user
// name. A left click opens the user's menu pane, a right click the context menu.
class UserTableItemWidget : public QWidget
{
    Q_OBJECT

public:
    UserTableItemWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    qint64 userId() const { return m_userId; }
    void setTextHighlight(const QString &phrase);
    StaticUserPictureWidget *createUserPictureWidget();

    UserDisplayNameLabel *displayNameLabel() const { return m_displayNameLabel; }
    UserNameLabel *userNameLabel() const { return m_userNameLabel; }

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    UserDisplayNameLabel *m_displayNameLabel;
    UserNameLabel *m_userNameLabel;
};

} // namespace user_actions_impl
