#pragma once

#include <QWidget>

class ViewContext;

namespace find_user_widget_impl {

// A found user's picture, 48 by 48 dip, with the administrator and status tags.
class UserThumbnailWidget : public QWidget
{
    Q_OBJECT

public:
    UserThumbnailWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    void onUsersUpdated(const QList<qint64> &userIds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
};

} // namespace find_user_widget_impl
