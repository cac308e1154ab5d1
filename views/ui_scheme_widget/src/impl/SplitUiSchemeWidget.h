#pragma once

#include "impl/UiSchemeWidgetImpl.h"

namespace ui_scheme_widget_impl {

class RoomWindowRegistry;

// The navigation pane alone; every room opens in a window of its own. The open windows
// are stored with the profile and opened again when the scheme is next built.
class SplitUiSchemeWidget : public UiSchemeWidgetImpl
{
    Q_OBJECT

public:
    SplitUiSchemeWidget(ViewContext *viewContext, QWidget *parent);
    ~SplitUiSchemeWidget() override;

    UiSchemeType uiSchemeType() const override { return UiSchemeType::Split; }
    QWidget *findRoomWidget(qint64 roomId) const override;

    RoomWindowRegistry *registry() const { return m_registry; }
    QWidget *navigationPane() const { return m_navigationPane; }

public slots:
    void loadOpenRoomWindows();
    void saveOpenRoomWindows();

private:
    RoomWindowRegistry *m_registry;
    QWidget *m_navigationPane;
};

} // namespace ui_scheme_widget_impl
