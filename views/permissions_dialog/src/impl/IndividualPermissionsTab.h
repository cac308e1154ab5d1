#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class ViewContext;

namespace permissions_dialog_impl {

class FitTextBrowser;

// Opens the window of another scope: a group chat, a user, or a user in a group chat,
// each chosen in a picker. The present window closes unless the choice is its own scope.
class IndividualPermissionsTab : public QWidget
{
    Q_OBJECT

public:
    explicit IndividualPermissionsTab(ViewContext *viewContext, QWidget *parent = nullptr);

    FitTextBrowser *roomLine() const { return m_lines[0]; }
    FitTextBrowser *userLine() const { return m_lines[1]; }
    FitTextBrowser *userInRoomLine() const { return m_lines[2]; }

    // Opens the scope's window in place of the window holding the widget; keeps the
    // present one when it is that scope's window.
    static void replaceWindow(QWidget *within, qint64 userId, qint64 roomId, ViewContext *viewContext);

public slots:
    void onOpenRoomPermissionsLabelClicked();
    void onOpenUserPermissionsLabelClicked();
    void onOpenUserInRoomPermissionsLabelClicked();
    void onOpenRoomPermissionsMenuSelectedRoomIdsChanged(const FlatSet<qint64> &roomIds);
    void onOpenUserPermissionsMenuSelectedUserIdsChanged(const FlatSet<qint64> &userIds);

private:
    ViewContext *m_viewContext;
    FitTextBrowser *m_lines[3] = {};
};

} // namespace permissions_dialog_impl
