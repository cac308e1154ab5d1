#pragma once

#include "IssueType.h"
#include "widgets/button/MButton.h"

class ViewContext;

namespace text_message_view_kit {

// The composer's choice of the issue type of a new message: the icon of the value, its name
// in the tool tip, and a menu of all values on a click.
class SelectIssueTypeButton : public MButton
{
    Q_OBJECT

public:
    SelectIssueTypeButton(ViewContext *viewContext, QWidget *parent);

    const IssueType &issueType() const { return m_issueType; }

public slots:
    // An equal value changes nothing and emits nothing.
    void setIssueType(const IssueType &value);
    void onClicked();
    void refresh();

signals:
    void issueTypeChanged(const IssueType &value);

private:
    ViewContext *m_viewContext;
    IssueType m_issueType = IssueType::Task;
};

} // namespace text_message_view_kit
