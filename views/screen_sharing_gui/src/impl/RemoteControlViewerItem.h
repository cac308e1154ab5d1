#pragma once

#include "widgets/pile/PileWidgetItem.h"

#include <QtGlobal>

namespace screen_sharing_gui_impl {

class RemoteControlContextMenu;

// One viewer of the remote control menu: its id and whether the search lets it show.
// A hidden item takes no height and has no widget.
class RemoteControlViewerItem : public PileWidgetItem
{
public:
    RemoteControlViewerItem(qint64 userId, RemoteControlContextMenu *menu);

    qint64 userId() const { return m_userId; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    int heightForWidth(int width) const override;
    void onViewportEnter() override;

private:
    qint64 m_userId;
    bool m_visible = true;
};

} // namespace screen_sharing_gui_impl
