#pragma once

#include "crypto/ValueSealer.h"

namespace storage_impl {
using ::ValueSealer;
} // namespace storage_impl
