#pragma once

#include <QString>

// The error report that completes a crash report: the application, the process, the
// hardware, the operating system, the active profiles (secrets masked) and the
// logger's recent lines.
class ErrorReport
{
public:
    ErrorReport() = delete;

    static QString text();
};
