#pragma once

#include <QString>

namespace text_message_editor_view_impl {

// A folder for the user's voice recordings that other local users cannot plant links in
// or read: created with mode 0700, used only when it is a real directory owned by the
// user and writable by nobody else.
class PrivateFolder
{
public:
    // The folder at the path, else the folder of that name under $XDG_RUNTIME_DIR; an empty
    // string (logged) when neither is usable.
    static QString obtain(const QString &path);
    static bool isUsable(const QString &path);
};

} // namespace text_message_editor_view_impl
