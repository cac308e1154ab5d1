#pragma once

#include "application_permissions/ApplicationPermissions.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

namespace testkit {

// Operating-system permissions under the test's control, installed for its lifetime:
// a status per target, requests held until the test answers them, and a count of the
// settings pages opened.
class ScriptedApplicationPermissions : public ApplicationPermissionsBackend
{
public:
    ScriptedApplicationPermissions() { ApplicationPermissions::setBackend(this); }
    ~ScriptedApplicationPermissions() override { ApplicationPermissions::setBackend(nullptr); }

    void setStatus(ApplicationPermissionStatus status) { m_status = status; }

    ApplicationPermissionStatus permissionStatusOf(ApplicationPermissionTarget target) override
    {
        m_statusQueries.append(target);
        return m_status;
    }

    void requestPermissionFor(ApplicationPermissionTarget target, QObject *context,
                              std::function<void(ApplicationPermissionStatus)> callback) override
    {
        m_requests.append({target, QPointer<QObject>(context), std::move(callback), context != nullptr});
    }

    void openSystemSettingsFor(ApplicationPermissionTarget target) override { m_settingsOpened.append(target); }

    int pendingRequestCount() const { return int(m_requests.size()); }
    QList<ApplicationPermissionTarget> requestedTargets() const
    {
        QList<ApplicationPermissionTarget> targets;
        for (const Request &request : m_requests)
            targets.append(request.target);
        return targets;
    }
    const QList<ApplicationPermissionTarget> &statusQueries() const { return m_statusQueries; }
    const QList<ApplicationPermissionTarget> &settingsOpened() const { return m_settingsOpened; }

    // Answers every held request at once, as a platform that calls back directly;
    // requests whose context is gone are dropped.
    void answerAll(ApplicationPermissionStatus status)
    {
        const QList<Request> requests = std::exchange(m_requests, {});
        for (const Request &request : requests) {
            if (request.hadContext && !request.context)
                continue;
            if (request.callback)
                request.callback(status);
        }
    }

private:
    struct Request
    {
        ApplicationPermissionTarget target;
        QPointer<QObject> context;
        std::function<void(ApplicationPermissionStatus)> callback;
        bool hadContext;
    };

    ApplicationPermissionStatus m_status = ApplicationPermissionStatus::Granted;
    QList<Request> m_requests;
    QList<ApplicationPermissionTarget> m_statusQueries;
    QList<ApplicationPermissionTarget> m_settingsOpened;
};

} // namespace testkit
