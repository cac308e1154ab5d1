#pragma once

#include "TextMessageType.h"
#include "widgets/button/MButton.h"

#include <QList>
#include <QPointer>

class CreateTextMessagePermissionWatcher;
class ViewContext;

namespace text_message_view_kit {

class SelectTextMessageTypeContextMenu;

// The composer's choice of the kind of a new message. Offers only the kinds the user may
// post in the room (or discussion), follows permission changes, hides while fewer than
// two kinds are allowed and falls back to an allowed kind when the chosen one goes.
class SelectTextMessageTypeButton : public MButton
{
    Q_OBJECT

public:
    SelectTextMessageTypeButton(ViewContext *viewContext, qint64 roomId, bool inDiscussion, QWidget *parent);

    const TextMessageType &textMessageType() const { return m_textMessageType; }
    // In the order Regular, Issue, Meeting.
    QList<TextMessageType> allowedTextMessageTypes() const;
    SelectTextMessageTypeContextMenu *menu() const { return m_menu; }

public slots:
    // Does not consult the allowed kinds; an equal kind changes nothing.
    void setTextMessageType(const TextMessageType &textMessageType);
    void onClicked();
    void refresh();
    void refreshTextMessageTypes();

signals:
    void textMessageTypeChanged(const TextMessageType &textMessageType);

private:
    ViewContext *m_viewContext;
    qint64 m_roomId;
    bool m_inDiscussion;
    TextMessageType m_textMessageType = TextMessageType::Regular;
    QList<CreateTextMessagePermissionWatcher *> m_permissionWatchers;
    QPointer<SelectTextMessageTypeContextMenu> m_menu;
};

} // namespace text_message_view_kit
