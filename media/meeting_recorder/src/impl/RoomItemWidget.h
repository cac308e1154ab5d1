#pragma once

#include <QWidget>

class RoomDisplayNameLabel;
class SvgIconWidget;
class ViewContext;

namespace meeting_recorder_impl {

// One row of the room selector: the room's display name and a check mark when selected.
// Transparent for the mouse, so clicks reach the list.
class RoomItemWidget : public QWidget
{
    Q_OBJECT

public:
    RoomItemWidget(ViewContext *viewContext, qint64 roomId, QWidget *parent);

    void setSelected(bool selected);
    bool isSelected() const { return m_isSelected; }
    SvgIconWidget *checkIcon() const { return m_checkIcon; }

private:
    void updateColors();

    RoomDisplayNameLabel *m_nameLabel;
    SvgIconWidget *m_checkIcon;
    bool m_isSelected = false;
};

} // namespace meeting_recorder_impl
