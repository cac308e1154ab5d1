#pragma once

#include <QObject>

class IdleDetector;
class ProfileUpdatedEvent;
class ViewContext;

namespace main_widget_impl {

// Tells the server whenever the user becomes idle (no input for a while, a screensaver,
// a locked session) or active again, as the profile's presence settings ask.
class IdleManager : public QObject
{
    Q_OBJECT

public:
    IdleManager(ViewContext *viewContext, QObject *parent);

    IdleDetector *idleDetector() const { return m_idleDetector; }

    void configureFromProfile();

public slots:
    void onIdleStateChanged(bool isIdle);
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    ViewContext *m_viewContext;
    IdleDetector *m_idleDetector;
};

} // namespace main_widget_impl
