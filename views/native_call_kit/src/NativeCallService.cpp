#include "NativeCallService.h"

#include "impl/NativeCallServiceImpl.h"

#include <QCoreApplication>

#include <memory>

NativeCallService *NativeCallService::global()
{
    static const std::unique_ptr<NativeCallService> service(new native_call_kit_impl::DesktopCallService());
    return service.get();
}

void NativeCallService::hideMainActivityIfLocked()
{
}
