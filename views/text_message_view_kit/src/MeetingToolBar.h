#pragma once

#include <QWidget>

class ViewContext;

namespace text_message_view_kit {

// The controls of a meeting in its bubble: number, priority and the meeting's time, in a
// dark grey palette of their own whatever the application's scheme.
class MeetingToolBar : public QWidget
{
    Q_OBJECT

public:
    MeetingToolBar(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);
};

} // namespace text_message_view_kit
