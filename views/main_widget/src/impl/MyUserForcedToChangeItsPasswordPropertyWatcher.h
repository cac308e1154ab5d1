#pragma once

#include <QObject>

class EngineEvent;
class ViewContext;

namespace main_widget_impl {

// Opens the password change dialog when the server marks the own user as forced to change
// its password: on a change of the own user, and after each finished synchronisation.
class MyUserForcedToChangeItsPasswordPropertyWatcher : public QObject
{
    Q_OBJECT

public:
    MyUserForcedToChangeItsPasswordPropertyWatcher(ViewContext *viewContext, QObject *parent);

    void service();

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onSyncProgressInfoChanged();

private:
    ViewContext *m_viewContext;
};

} // namespace main_widget_impl
