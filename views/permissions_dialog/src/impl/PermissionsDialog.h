#pragma once

#include <QWidget>

class QTabWidget;
class ViewContext;

namespace permissions_dialog_impl {

// The permissions window of one scope: the global table, the tables of private chats and of
// group chats, and a tab that opens the window of another scope. One window per scope and
// profile.
class PermissionsDialog : public QWidget
{
    Q_OBJECT

public:
    PermissionsDialog(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent = nullptr);

    // Shows the window of the scope, raising the one already open.
    static void popup(qint64 userId, qint64 roomId, ViewContext *viewContext);
    static QString titleText();

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    QTabWidget *tabWidget() const { return m_tabs; }

private:
    qint64 m_userId;
    qint64 m_roomId;
    QTabWidget *m_tabs = nullptr;
};

} // namespace permissions_dialog_impl
