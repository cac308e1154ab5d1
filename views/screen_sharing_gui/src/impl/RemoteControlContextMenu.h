#pragma once

#include "impl/ContextMenuBase.h"

#include "prime/FlatSet.h"

class MLineEdit;

namespace screen_sharing_gui_impl {

class RemoteControlViewerItem;

// The viewers of my screen with a box each: ticked, the viewer may control my desktop.
// A search field filters the list; the list follows viewers and grants live.
class RemoteControlContextMenu : public ContextMenuBase
{
    Q_OBJECT

public:
    explicit RemoteControlContextMenu(ScreenSharingControlImpl *control);

    MLineEdit *filterEdit() const { return m_filterEdit; }
    FlatSet<qint64> remoteViewersInControl() const;
    RemoteControlViewerItem *viewerItemAt(int index) const;

    bool event(QEvent *event) override;

public slots:
    void filterViewers(const QString &text);
    void onViewerChanged(long long userId);
    void onViewerSelectionChanged(long long userId, bool selected);

private:
    MLineEdit *m_filterEdit;
};

} // namespace screen_sharing_gui_impl
