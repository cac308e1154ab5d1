#pragma once

#include <QWidget>

class MLabel;
class ModelEvent;
class SvgIconWidget;
class ViewContext;

namespace navigation_pane_impl {

// My presence while logged in, the connection state otherwise; a click logs in, cancels
// the connection attempt or offers the statuses.
class MyPresenceStatusButton : public QWidget
{
    Q_OBJECT

public:
    MyPresenceStatusButton(ViewContext *viewContext, QWidget *parent);

    MLabel *label() const { return m_label; }
    SvgIconWidget *iconWidget() const { return m_icon; }

public slots:
    void onModelEvent(const ModelEvent &event);
    void onNetworkStateChanged();
    void onClicked();
    void refresh();

private:
    ViewContext *m_viewContext;
    SvgIconWidget *m_icon;
    MLabel *m_label;
};

} // namespace navigation_pane_impl
