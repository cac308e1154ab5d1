#pragma once

#include "room_selector/RoomSection.h"
#include "widgets/check/MCheckBox.h"

namespace navigation_pane_impl {

class RoomsPileWidget;

// The collapsible header of a room list section; its state is the section's expanded flag.
class RoomSectionItemWidget : public MCheckBox
{
    Q_OBJECT

public:
    RoomSectionItemWidget(RoomSection section, const QString &title, RoomsPileWidget *roomsPileWidget);

    RoomSection section() const { return m_section; }
    void loadConfig();
    void saveConfig();

public slots:
    void onToggled(bool checked);

private:
    RoomSection m_section;
    RoomsPileWidget *m_roomsPileWidget;
};

} // namespace navigation_pane_impl
