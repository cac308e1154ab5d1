#pragma once

#include <QList>
#include <QWidget>

class QAction;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace find_user_widget_impl {

class UserListItemWidget;

// The users the server found for the current phrase, one row each. Only answers to the
// current phrase are shown: a late answer to an older phrase is dropped.
class UserListWidget : public QWidget
{
    Q_OBJECT

public:
    UserListWidget(ViewContext *viewContext, QWidget *parent);

    const QString &searchPhrase() const { return m_searchPhrase; }
    const QList<UserListItemWidget *> &rows() const { return m_rows; }

    void setSearchPhrase(const QString &phrase);
    void relayout();

signals:
    void createUserActionsRequested(qint64 userId, QList<QAction *> *actions);

public slots:
    void onResponse(const client_server_protocol::Response &response);

private:
    ViewContext *m_viewContext;
    QString m_searchPhrase;
    QList<UserListItemWidget *> m_rows;
};

} // namespace find_user_widget_impl
