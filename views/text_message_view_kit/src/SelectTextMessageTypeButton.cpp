/*
 * Lets the composer choose a message type among those the current user may create in the room or
 * discussion. One permission watcher per type supplies the allowed list and also triggers its
 * recalculation. A permission change can replace the chosen type, show or hide the button, and
 * filter or close an open menu. Each change of the type goes through setTextMessageType, which
 * redraws and then signals.
 */
#include "SelectTextMessageTypeButton.h"

#include "Model.h"
#include "Resources.h"
#include "SelectTextMessageTypeContextMenu.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/button/MButtonStyle.h"

namespace text_message_view_kit {

using text_message_view_kit_impl::Msg;

SelectTextMessageTypeButton::SelectTextMessageTypeButton(ViewContext *viewContext, qint64 roomId, bool inDiscussion,
                                                         QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
    , m_inDiscussion(inDiscussion)
{
    setStyle(MButtonStyleRound::global());
    Model *model = m_viewContext->model();
    for (const TextMessageType &type : TextMessageType::all()) {
        // The button is the parent of the watchers and so deletes them; the list only refers to
        // them, in the order of TextMessageType::all().
        auto *watcher = new CreateTextMessagePermissionWatcher(m_roomId, m_inDiscussion, type, model->myUserId(),
                                                               model->engine(), this);
        connect(watcher, &PermissionWatcher::changed, this, &SelectTextMessageTypeButton::refreshTextMessageTypes);
        m_permissionWatchers.append(watcher);
    }
    connect(this, &QPushButton::clicked, this, &SelectTextMessageTypeButton::onClicked);
    refresh();
    // The watchers report only later changes, so the first type and visibility are worked out
    // here.
    refreshTextMessageTypes();
}

QList<TextMessageType> SelectTextMessageTypeButton::allowedTextMessageTypes() const
{
    QList<TextMessageType> allowed;
    for (const CreateTextMessagePermissionWatcher *watcher : m_permissionWatchers) {
        if (watcher->permission().isGranted())
            allowed.append(watcher->textMessageType());
    }
    return allowed;
}

void SelectTextMessageTypeButton::refreshTextMessageTypes()
{
    const QList<TextMessageType> allowed = allowedTextMessageTypes();
    // With Issue chosen and only Regular and Meeting left, the first allowed type, Regular, is
    // taken. With nothing left the value is Regular too, and the button hides.
    if (allowed.isEmpty())
        setTextMessageType(TextMessageType::Regular);
    else if (!allowed.contains(m_textMessageType))
        setTextMessageType(allowed.first());
    if (allowed.size() > 1) {
        // A button without parent is never shown as a window of its own.
        if (parentWidget())
            setVisible(true);
        if (m_menu)
            m_menu->setTextMessageTypes(allowed);
        return;
    }
    if (m_menu) {
        m_menu->hide();
        // Deletion waits for the event loop, as the menu may be handling an event now. The pointer
        // is cleared at once because QPointer would do so only on the real deletion.
        m_menu->deleteLater();
        m_menu = nullptr;
    }
    setVisible(false);
}

void SelectTextMessageTypeButton::refresh()
{
    setIcon(Resources::global().textMessageTypeIcon(m_textMessageType));
    setToolTip(Msg::text_message_type_prefix() + m_textMessageType.displayName());
    if (m_menu)
        m_menu->setCurrentTextMessageType(m_textMessageType);
}

void SelectTextMessageTypeButton::onClicked()
{
    // Kept so that permission and type changes reach the open menu; the QPointer turns null by
    // itself when the menu is deleted.
    m_menu = new SelectTextMessageTypeContextMenu();
    m_menu->setTextMessageTypes(allowedTextMessageTypes());
    m_menu->setCurrentTextMessageType(m_textMessageType);
    connect(m_menu, &SelectTextMessageTypeContextMenu::textMessageTypeSelected, this,
            &SelectTextMessageTypeButton::setTextMessageType);
    m_viewContext->popup(m_menu);
}

void SelectTextMessageTypeButton::setTextMessageType(const TextMessageType &textMessageType)
{
    if (textMessageType == m_textMessageType)
        return;
    m_textMessageType = textMessageType;
    refresh();
    emit textMessageTypeChanged(m_textMessageType);
}

} // namespace text_message_view_kit
