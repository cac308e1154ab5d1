#pragma once

#include <QString>

class Engine;
class User;

namespace room_sidebar_impl {

// The user of the label, or a null user after the engine's not-found text was logged.
User findLabelUser(Engine *engine, qint64 userId);

} // namespace room_sidebar_impl
