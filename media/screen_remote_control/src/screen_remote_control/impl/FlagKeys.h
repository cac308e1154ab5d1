#pragma once

#include <QString>

namespace screen_remote_control_impl {

// The keys of a Qt flag value joined by "|" ("NoButton" and "NoModifier" for none).
QString mouseButtonKeys(int buttons);
QString keyboardModifierKeys(int modifiers);

} // namespace screen_remote_control_impl
