#pragma once

#include "IssueType.h"
#include "widgets/mmenu/MMenu.h"

namespace text_message_view_kit {

// A menu of every issue type with its icon, the current one disabled; announces the one picked.
class SelectIssueTypeContextMenu : public MMenu
{
    Q_OBJECT

public:
    SelectIssueTypeContextMenu();

    void setCurrentIssueType(const IssueType &value);

signals:
    void issueTypeSelected(const IssueType &value);

public slots:
    void onActionTriggered();
};

} // namespace text_message_view_kit
