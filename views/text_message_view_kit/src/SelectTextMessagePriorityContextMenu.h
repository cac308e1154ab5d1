#pragma once

#include "TextMessagePriority.h"
#include "widgets/mmenu/MMenu.h"

namespace text_message_view_kit {

// A menu of every priority with its icon, the current one disabled; announces the one picked.
class SelectTextMessagePriorityContextMenu : public MMenu
{
    Q_OBJECT

public:
    SelectTextMessagePriorityContextMenu();

    void setCurrentTextMessagePriority(const TextMessagePriority &value);

signals:
    void textMessagePrioritySelected(const TextMessagePriority &value);

public slots:
    void onActionTriggered();
};

} // namespace text_message_view_kit
