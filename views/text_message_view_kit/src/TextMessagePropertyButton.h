#pragma once

#include "widgets/button/MButton.h"

class ViewContext;

namespace text_message_view_kit {

// The stored-message properties that a property button shows, one row each of the table in
// TextMessagePropertyButton.cpp.
enum class TextMessagePropertyKind {
    IssueStatus,
    IssueType,
    Priority,
};

// The base of the buttons that show one property of a stored message as an icon with a tool
// tip, follow the message's updates and, on a click by a user who may change the property,
// open its value menu.
class TextMessagePropertyButton : public MButton
{
    Q_OBJECT

public slots:
    void refresh();
    void onClicked();

protected:
    TextMessagePropertyButton(TextMessagePropertyKind kind, qint64 textMessageId, ViewContext *viewContext,
                              QWidget *parent);

private:
    TextMessagePropertyKind m_kind;
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace text_message_view_kit
