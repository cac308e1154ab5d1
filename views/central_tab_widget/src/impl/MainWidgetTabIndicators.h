#pragma once

#include "dpi/DpiInfo.h"

#include <QImage>
#include <QObject>

class MainWidget;
class UserPresenceIndicator;

namespace text_message_view_kit {
class UnreadTextMessagesCountIndicator;
} // namespace text_message_view_kit

namespace central_tab_widget_impl {

// The picture on a main widget's tab, 20 by 10 dip: the profile's unread tag on the left,
// my own presence on the right. Drawn when one of them changes; painting only copies it.
class MainWidgetTabIndicators : public QObject
{
    Q_OBJECT

public:
    // Created on first use as a child of the main widget.
    static MainWidgetTabIndicators *instance(MainWidget *mainWidget);

    const QImage &image() const { return m_image; }
    UserPresenceIndicator *presenceIndicator() const { return m_presenceIndicator; }
    text_message_view_kit::UnreadTextMessagesCountIndicator *unreadIndicator() const { return m_unreadIndicator; }

    QImage drawImage(const DpiInfo &dpiInfo) const;

signals:
    void updated();

public slots:
    void onUpdated();

private:
    explicit MainWidgetTabIndicators(MainWidget *mainWidget);

    MainWidget *m_mainWidget;
    UserPresenceIndicator *m_presenceIndicator;
    text_message_view_kit::UnreadTextMessagesCountIndicator *m_unreadIndicator;
    QImage m_image;
};

} // namespace central_tab_widget_impl
