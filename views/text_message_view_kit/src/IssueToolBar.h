#pragma once

#include <QWidget>

class ViewContext;

namespace text_message_view_kit {

// The controls of an issue in its bubble: number, type, status and priority at the left,
// the assignees at the right edge. Each control follows the message on its own.
class IssueToolBar : public QWidget
{
    Q_OBJECT

public:
    IssueToolBar(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);
};

} // namespace text_message_view_kit
