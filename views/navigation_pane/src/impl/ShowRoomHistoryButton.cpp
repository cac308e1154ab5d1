/*
 * Enables a button according to the room history in the profile and opens the history list on a
 * click. The state is set once at construction and again when a profile update brings a different
 * history.
 */
#include "impl/ShowRoomHistoryButton.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/RoomHistoryWidgetList.h"

namespace navigation_pane_impl {

ShowRoomHistoryButton::ShowRoomHistoryButton(ViewContext *viewContext, QWidget *parent)
    : MButton(Glyphs::history(), parent)
    , m_viewContext(viewContext)
{
    setToolTip(Msg::recentRoomsToolTip());
    connect(viewContext->profile(), &Profile::profileUpdated, this, &ShowRoomHistoryButton::onProfileUpdated);
    connect(this, &MButton::clicked, this, &ShowRoomHistoryButton::onClicked);
    adjust();
}

void ShowRoomHistoryButton::adjust()
{
    QList<qint64> history = MainWidgetUiConfig::getFrom(m_viewContext->profile()).m_roomHistory;
    // Entries of -1 do not count as rooms: a history of -1 and 7 enables the button, one of -1
    // alone disables it. The removal works on a local copy and leaves the profile as it is.
    history.removeAll(-1);
    setEnabled(!history.isEmpty());
}

void ShowRoomHistoryButton::onClicked()
{
    // The list's parent is the window, not this small button.
    auto *list = new RoomHistoryWidgetList(m_viewContext, window());
    list->popup();
}

void ShowRoomHistoryButton::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    if (MainWidgetUiConfig::getFrom(event.oldConfigSections()).m_roomHistory
        != MainWidgetUiConfig::getFrom(event.newConfigSections()).m_roomHistory)
        adjust();
}

} // namespace navigation_pane_impl
