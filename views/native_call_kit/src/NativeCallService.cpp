#include "NativeCallService.h"

#include "impl/DesktopCallService.h"

#include <QCoreApplication>

#include <atomic>
#include <mutex>

namespace {

std::atomic<NativeCallService *> s_service{nullptr};

// At the end of the application object, before the objects it ran go.
void destroyService()
{
    delete s_service.exchange(nullptr);
}

} // namespace

NativeCallService *NativeCallService::global()
{
    static std::once_flag once;
    std::call_once(once, [] {
        s_service = new native_call_kit_impl::DesktopCallService();
        qAddPostRoutine(destroyService);
    });
    return s_service;
}

void NativeCallService::hideMainActivityIfLocked()
{
}
