#pragma once

#include <QStackedWidget>

class ViewContext;

namespace ui_scheme_widget_impl {

// The second pane of the single scheme: one page per room shown, the current one on top.
// Rooms get their pages once the room widget exists; until then the pane stays empty.
class SingleUiSchemeStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    SingleUiSchemeStackedWidget(ViewContext *viewContext, QWidget *parent);

    QWidget *findRoomWidgetByRoomId(qint64 roomId) const;

private:
    ViewContext *m_viewContext;
};

} // namespace ui_scheme_widget_impl
