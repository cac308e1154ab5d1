#pragma once

#include "StaticUserPictureWidget.h"

class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// The author's picture beside a bubble: a left click opens the author's menu pane in the
// message's room, a right click the author's context menu there.
class TextMessageUserPictureWidget : public StaticUserPictureWidget
{
    Q_OBJECT

public:
    TextMessageUserPictureWidget(TextMessageWidgetNeeds *needs, qint64 userId, QWidget *parent);

private:
    TextMessageWidgetNeeds *m_needs;
};

} // namespace text_message_widget_impl
