#pragma once

#include "application_permissions/ApplicationPermissionStatus.h"

#include <functional>

namespace application_permissions_impl {

// A permission answer waiting to be delivered: calls the callback with the status.
class CallbackInvoker
{
public:
    CallbackInvoker(std::function<void(ApplicationPermissionStatus)> callback, ApplicationPermissionStatus status)
        : m_callback(std::move(callback))
        , m_status(status)
    {
    }

    void operator()() const
    {
        if (m_callback)
            m_callback(m_status);
    }

private:
    std::function<void(ApplicationPermissionStatus)> m_callback;
    ApplicationPermissionStatus m_status;
};

} // namespace application_permissions_impl
