#pragma once

#include "TextMessageType.h"
#include "widgets/mmenu/MMenu.h"

#include <QList>

namespace text_message_view_kit {

// The kinds of message (regular, issue, meeting) with their icons; shows only the
// kinds it is given and disables the current one.
class SelectTextMessageTypeContextMenu : public MMenu
{
    Q_OBJECT

public:
    SelectTextMessageTypeContextMenu();

    void setTextMessageTypes(const QList<TextMessageType> &textMessageTypes);
    void setCurrentTextMessageType(const TextMessageType &textMessageType);
    TextMessageType findTextMessageType(QAction *action) const;

signals:
    void textMessageTypeSelected(const TextMessageType &textMessageType);

public slots:
    void onActionTriggered();

private:
    void createActions();
};

} // namespace text_message_view_kit
