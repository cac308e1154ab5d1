/*
 * Gives control tests a fake host and a ready window. The host keeps viewers in a map and grants
 * in a set, updates them first and then emits the matching signal in the same call, so a directly
 * connected slot reads the new state. Requests made through the setter are also logged for the
 * test to check. makeControl() hands such a host, or null, to the factory and runs the event loop
 * until the window is exposed.
 */
#pragma once

#include "ScreenSharingControl.h"
#include "ScreenSharingControlNeeds.h"
#include "impl/ScreenSharingControlImpl.h"

#include "testkit/EventLoopWait.h"

#include <QGuiApplication>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>

#include <memory>

namespace control_test {

// A host that keeps viewers and grants like the sharer does: grants change at once and
// are announced at once.
class TestNeeds : public ScreenSharingControlNeeds
{
    Q_OBJECT

public:
    explicit TestNeeds(QObject *parent = nullptr)
        : ScreenSharingControlNeeds(parent)
    {
    }

    ScreenViewerUser screenViewerUser(qint64 userId) const override
    {
        // An unknown id gives a default-constructed user, which is also what a listener gets when
        // it looks up a viewer that removeViewer() has just taken out.
        return m_viewers.value(userId, ScreenViewerUser());
    }
    QList<ScreenViewerUser> screenViewerUsers() const override { return m_viewers.values(); }
    FlatSet<qint64> screenViewerWithRemoteControlUserIds() const override { return m_grants; }
    void setRemoteControlEnabledForScreenViewerUser(qint64 userId, bool enabled) override
    {
        // Logged before the comparison, so enabling the same id twice leaves two entries in
        // calls() but emits the signal once.
        m_calls.append({userId, enabled});
        const bool changed = enabled ? !m_grants.contains(userId) : m_grants.contains(userId);
        if (enabled)
            m_grants.insert(userId);
        else
            m_grants.remove(userId);
        if (changed)
            emit screenViewerWithRemoteControlUserIdsChanged();
    }

    void addViewer(qint64 userId, const QString &name, const QImage &picture = QImage())
    {
        m_viewers.insert(userId, ScreenViewerUser(userId, name, picture));
        emit screenViewerUserChanged(userId);
    }
    void removeViewer(qint64 userId)
    {
        m_viewers.remove(userId);
        emit screenViewerUserChanged(userId);
    }
    // A grant made elsewhere (by the host itself), announced like any other.
    void setGrantsFromHost(const FlatSet<qint64> &grants)
    {
        // Replaces the whole set, emits even when the new set is equal, and leaves m_calls alone,
        // so calls() holds only requests made through the setter.
        m_grants = grants;
        emit screenViewerWithRemoteControlUserIdsChanged();
    }

    const QList<QPair<qint64, bool>> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    QMap<qint64, ScreenViewerUser> m_viewers;
    FlatSet<qint64> m_grants;
    QList<QPair<qint64, bool>> m_calls;
};

inline QRect availableGeometry()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A control window that is deleted at the end of the test, and shown and exposed.
inline std::unique_ptr<screen_sharing_gui_impl::ScreenSharingControlImpl> makeControl(
    ScreenSharingControlNeeds *needs = nullptr)
{
    auto control = std::unique_ptr<screen_sharing_gui_impl::ScreenSharingControlImpl>(
        static_cast<screen_sharing_gui_impl::ScreenSharingControlImpl *>(ScreenSharingControl::createImpl(needs, nullptr)));
    QWidget *window = control.get();
    // windowHandle() is null until the native window exists, so it is tested before isExposed().
    testkit::waitUntil([window] { return window->isVisible() && window->windowHandle()
                                         && window->windowHandle()->isExposed(); });
    return control;
}

} // namespace control_test
