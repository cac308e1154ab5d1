#pragma once

#include "IssueStatus.h"
#include "widgets/button/MButton.h"

class ViewContext;

namespace text_message_view_kit {

// The composer's choice of the issue status of a new message: the icon of the value, its name
// in the tool tip, and a menu of all values on a click.
class SelectIssueStatusButton : public MButton
{
    Q_OBJECT

public:
    SelectIssueStatusButton(ViewContext *viewContext, QWidget *parent);

    const IssueStatus &issueStatus() const { return m_issueStatus; }

public slots:
    // An equal value changes nothing and emits nothing.
    void setIssueStatus(const IssueStatus &value);
    void onClicked();
    void refresh();

signals:
    void issueStatusChanged(const IssueStatus &value);

private:
    ViewContext *m_viewContext;
    IssueStatus m_issueStatus = IssueStatus::Backlog;
};

} // namespace text_message_view_kit
