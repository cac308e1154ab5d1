#pragma once

#include "impl/Call.h"

namespace native_call_kit_impl {

// The call of the desktop service.
class DesktopCall : public Call
{
public:
    using Call::Call;
};

} // namespace native_call_kit_impl
