#pragma once

#include "ServerOptions.h"

#include <QString>
#include <QStringList>

namespace ombrix_server {

// The options of ombrix-server's command line.
class ServerCommandLine
{
public:
    // The environment variable that may carry the demo accounts' initial password.
    static constexpr const char *InitialPasswordVariable = "OMBRIX_SERVER_INITIAL_PASSWORD";

    enum class Outcome { Run, ShowHelp, ShowVersion, Error };

    struct Result
    {
        Outcome outcome = Outcome::Error;
        ServerOptions options;
        // The help text, the version text or the error.
        QString text;
    };

    ServerCommandLine() = delete;

    // Arguments include the program name first.
    static Result parse(const QStringList &arguments);
    static QString defaultDataFolder();
};

// The whole program: parses the arguments, runs the server until SIGINT or SIGTERM and
// returns the exit code.
int runServerMain(int argc, char **argv);

} // namespace ombrix_server
