#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class MButton;
class MouseClickWatcher;
class OverlappingUserPicturesWidget;
class ViewContext;

namespace text_message_view_kit {

// The composer's assignees of a new issue: their pictures, or an assign button while
// nobody is assigned; a click opens the room's assignee dialog.
class SelectIssueAssigneesButton : public QWidget
{
    Q_OBJECT

public:
    SelectIssueAssigneesButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    const FlatSet<qint64> &assignedUserIds() const;
    OverlappingUserPicturesWidget *userPicturesWidget() const { return m_userPicturesWidget; }
    MButton *assignButton() const { return m_assignButton; }

public slots:
    void setAssignedUserIds(const FlatSet<qint64> &userIds);
    void showAssigneeSelectorWidget();

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
    OverlappingUserPicturesWidget *m_userPicturesWidget;
    MButton *m_assignButton;
    MouseClickWatcher *m_clickWatcher;
};

} // namespace text_message_view_kit
