#pragma once

#include <QObject>

class EngineEvent;
class ViewContext;

namespace main_widget_impl {

// Follows the server-wide permission to see other users' personal details: withdrawn,
// the details of every other user are erased locally; given, the users are fetched again.
class CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher : public QObject
{
    Q_OBJECT

public:
    CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher(ViewContext *viewContext, QObject *parent);

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    ViewContext *m_viewContext;
};

} // namespace main_widget_impl
