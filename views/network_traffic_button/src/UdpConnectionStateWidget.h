#pragma once

#include <QWidget>

class ModelEvent;
class SvgIconWidget;
class ViewContext;

// The UDP icon of the status bar: green while the encrypted UDP channel answers, red while
// it does not, grey while not logged in; hidden for good once a server turns out not to
// offer UDP pings.
class UdpConnectionStateWidget : public QWidget
{
    Q_OBJECT

public:
    UdpConnectionStateWidget(ViewContext *viewContext, QWidget *parent);

    SvgIconWidget *iconWidget() const { return m_iconWidget; }
    QColor iconColor() const { return m_iconColor; }

public slots:
    void onModelEvent(const ModelEvent &event);
    void refresh();

private:
    void setIconColor(const QColor &color);

    ViewContext *m_viewContext;
    SvgIconWidget *m_iconWidget;
    QColor m_iconColor;
};
