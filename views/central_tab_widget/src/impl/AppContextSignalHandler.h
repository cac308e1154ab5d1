#pragma once

#include <QObject>

namespace central_tab_widget_impl {

class CentralTabWidgetImpl;

// Answers the window's AppContext questions about profiles and their view contexts.
class AppContextSignalHandler : public QObject
{
    Q_OBJECT

public:
    explicit AppContextSignalHandler(CentralTabWidgetImpl *tabWidget);

private:
    CentralTabWidgetImpl *m_tabWidget;
};

} // namespace central_tab_widget_impl
