#pragma once

#include "IssueStatus.h"
#include "widgets/mmenu/MMenu.h"

namespace text_message_view_kit {

// A menu of every issue status with its icon, the current one disabled; announces the one picked.
class SelectIssueStatusContextMenu : public MMenu
{
    Q_OBJECT

public:
    SelectIssueStatusContextMenu();

    void setCurrentIssueStatus(const IssueStatus &value);

signals:
    void issueStatusSelected(const IssueStatus &value);

public slots:
    void onActionTriggered();
};

} // namespace text_message_view_kit
