#pragma once

#include <QString>

// The folder of the session's sockets and other runtime files, $XDG_RUNTIME_DIR. Where
// the desktop sets none, the program uses the one Qt would pick, "runtime-<user>" in the
// temporary folder, made owner-only; set in the environment before the application object
// exists, Qt and the single-instance guard take it without a warning.
class RuntimeDirectory
{
public:
    RuntimeDirectory() = delete;

    // "runtime-<user name>" (the user id where the name is unknown) in the temporary folder.
    static QString fallbackPath();
    // Leaves a set $XDG_RUNTIME_DIR alone. Otherwise makes the fallback folder, or takes it
    // when it is a folder (not a link) of this user, with mode 0700, and sets the variable
    // to it; false, with the variable left unset, when there is no such folder.
    static bool ensure();
};
