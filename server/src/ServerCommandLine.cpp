/*
 * Turns the command line into ServerOptions and runs the server process with them. Two tables
 * drive the parsing: one declares the options to Qt's parser with their help texts, the other
 * checks and stores the numeric limits. parse() prints nothing and does not exit; it returns an
 * outcome with a text, and runServerMain() decides on the stream and the exit code. That function
 * then sets up signal handling, starts the server and stays in the event loop until a signal
 * handler's byte, sent through a socket pair, makes it stop.
 */
#include "ServerCommandLine.h"

#include "Server.h"
#include "impl/CrashGuard.h"
#include "impl/DemoOrganisation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <limits>
#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ombrix_server {

namespace {

const char *const Version = ServerOptions::Version;

// One option as the parser is told of it. Whether it takes a value depends only on valueName being
// null or not.
struct OptionRow
{
    const char *name;
    const char *valueName; // null for a switch
    // May hold a marker from %1 to %6, which describe() replaces with the matching default.
    const char *description;
};

// A row here only makes the parser accept the option and list it in the help. parse() has to read
// it under the same name, or the option is accepted without effect.
const OptionRow Options[] = {
    {"data-dir", "folder", "Folder of the database and the TLS keys and certificates (default: %1)."},
    {"listen", "address", "Address to listen on (default: 127.0.0.1). Anything but loopback exposes the server."},
    {"port", "port", "TCP and UDP port (default: %2); 0 picks a free port, which is reported."},
    {"no-demo-data", nullptr, "Do not create the demo organisation in an empty database."},
    {"trust-dir", "folder", "Where to copy the CA certificate for clients (default: $XDG_CONFIG_HOME/Ombrix/ca-certificates)."},
    {"redirect", "host:port", "Answer every handshake with a redirect to this address."},
    {"self-registration", "mode",
     "Whether people may register accounts themselves: off, open, or email (a verification code is mailed; "
     "without a mail transport mail is written to the outbox folder of the data folder). Stored in the "
     "database; without this option the stored setting holds (off at first)."},
    {"max-connections", "count",
     "Open connections at most (default: %3). Over it a new connection takes the place of the connection "
     "not logged in that has been silent longest."},
    {"max-pending", "count",
     "Connections not logged in yet, of all addresses, at most (default: %6). Over it a new connection takes "
     "the place of the one silent longest of the address that holds the most of them."},
    {"max-pending-per-address", "count",
     "Connections of one address that have not logged in yet, at most (default: %4). Over it a new "
     "connection from the address takes the place of the address's one silent longest."},
    {"allow-simulated-crash", nullptr,
     "Let administrators make the server crash on purpose, to try out crash reports. The crash guard writes "
     "its reports into the crash-reports folder of the data folder."},
    {"memory-budget", "MiB", "Memory for queued and buffered frames of all connections together (default: %5)."},
};

// The limits given as whole numbers: option, smallest value, unit in bytes, target.
struct LimitRow
{
    // Has to match a name in Options, since the parser knows only the options declared from there.
    const char *name;
    qint64 minimum;
    // Multiplied in after the range check, so minimum is in the unit the user types:
    // --memory-budget 16 passes as 16 and is stored as 16777216 bytes.
    qint64 unit;
    void (*store)(ServerOptions &options, qint64 value);
};

const LimitRow Limits[] = {
    {"max-connections", 1, 1, [](ServerOptions &o, qint64 v) { o.maxConnections = int(v); }},
    {"max-pending", 1, 1, [](ServerOptions &o, qint64 v) { o.maxPendingConnections = int(v); }},
    {"max-pending-per-address", 1, 1, [](ServerOptions &o, qint64 v) { o.maxPendingConnectionsPerAddress = int(v); }},
    {"memory-budget", 16, 1024 * 1024, [](ServerOptions &o, qint64 v) { o.memoryBudgetBytes = v; }},
};

// The values of --self-registration.
struct SelfRegistrationMode
{
    const char *name;
    bool isEnabled;
    bool isEmailVerificationRequired;
};

// The names are compared exactly, so "Open" is refused. The error text in parse() spells these
// names out and has to follow a change here.
const SelfRegistrationMode SelfRegistrationModes[] = {
    {"off", false, false},
    {"open", true, false},
    {"email", true, true},
};

// Fills in the defaults by replacing each marker by its own number. Chained arg() calls would not
// do: arg() fills the lowest marker present, so a text holding only %3 would get the data folder.
// The memory budget is shown in MiB, 512 for the default.
QString describe(const OptionRow &row)
{
    return QString::fromUtf8(row.description)
        .replace(QStringLiteral("%1"), ServerCommandLine::defaultDataFolder())
        .replace(QStringLiteral("%2"), QString::number(ServerOptions::DefaultPort))
        .replace(QStringLiteral("%3"), QString::number(ServerOptions::DefaultMaxConnections))
        .replace(QStringLiteral("%4"), QString::number(ServerOptions::DefaultMaxPendingConnectionsPerAddress))
        .replace(QStringLiteral("%5"), QString::number(ServerOptions::DefaultMemoryBudgetBytes / (1024 * 1024)))
        .replace(QStringLiteral("%6"), QString::number(ServerOptions::DefaultMaxPendingConnections));
}

// The handler writes to [1] and the notifier in runServerMain() reads from [0]. It is at namespace
// scope because a signal handler gets no context argument. Both ends are -1 until socketpair()
// succeeds.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls are allowed. It therefore does no
// more than write() one byte; logging, stopping and quitting happen later in the event loop.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Every connection holds a descriptor: the soft limit goes up to what the system allows.
void raiseDescriptorLimit()
{
    rlimit limit = {};
    // Only the soft limit changes, which needs no privilege up to the hard limit. If either call
    // fails, the server goes on with the limit it has.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void printLine(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    // Stdout is fully buffered when it goes to a pipe or a file; without the flush, a program
    // waiting for the "Listening on" line would not see it while the server runs.
    std::fflush(stream);
}

} // namespace

QString ServerCommandLine::defaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Ombrix/server");
}

// Checks the options one after the other and returns at the first error. The result starts out as
// Outcome::Error, so a failing branch only has to set the text, and Run is set at the very end. On
// an error the options may be partly filled and are not to be used.
ServerCommandLine::Result ServerCommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Ombrix server for the local organisation: serves Ombrix clients over TLS on this host."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const OptionRow &row : Options) {
        if (row.valueName)
            parser.addOption(QCommandLineOption(QString::fromLatin1(row.name), describe(row),
                                                QString::fromLatin1(row.valueName)));
        else
            parser.addOption(QCommandLineOption(QString::fromLatin1(row.name), describe(row)));
    }

    Result result;
    // parse() is used rather than process(), which would print and exit by itself. An unknown
    // option or a missing value ends here, even when --help is given too.
    if (!parser.parse(arguments)) {
        result.text = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.outcome = Outcome::ShowHelp;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.outcome = Outcome::ShowVersion;
        result.text = QStringLiteral("ombrix-server ") + QString::fromLatin1(Version);
        return result;
    }
    // Checked after help and version, so "--help extra" still shows the help.
    if (!parser.positionalArguments().isEmpty()) {
        result.text = QStringLiteral("Unexpected argument: ") + parser.positionalArguments().first();
        return result;
    }

    ServerOptions &options = result.options;
    options.dataFolder = parser.isSet(QStringLiteral("data-dir")) ? parser.value(QStringLiteral("data-dir"))
                                                                  : defaultDataFolder();
    // Reached only by an explicit empty --data-dir, since the default folder ends in a fixed
    // suffix and so is not empty.
    if (options.dataFolder.isEmpty()) {
        result.text = QStringLiteral("The data folder must not be empty");
        return result;
    }
    if (parser.isSet(QStringLiteral("listen"))) {
        const QString text = parser.value(QStringLiteral("listen"));
        if (!options.listenAddress.setAddress(text)) {
            result.text = QStringLiteral("Not an IP address: ") + text;
            return result;
        }
    }
    if (parser.isSet(QStringLiteral("port"))) {
        bool ok = false;
        const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
        // The range is checked before the cast to 16 bits: 65536 would otherwise become 0, which
        // asks for a free port instead of failing.
        if (!ok || port > 65535) {
            result.text = QStringLiteral("Not a port number: ") + parser.value(QStringLiteral("port"));
            return result;
        }
        options.port = quint16(port);
    }
    options.demoData = !parser.isSet(QStringLiteral("no-demo-data"));
    options.allowSimulatedCrash = parser.isSet(QStringLiteral("allow-simulated-crash"));
    // Empty when the option is not given, which stands for the default folder.
    options.trustFolder = parser.value(QStringLiteral("trust-dir"));
    if (parser.isSet(QStringLiteral("redirect"))) {
        options.redirectHostPort = HostPort::fromHostPortString(parser.value(QStringLiteral("redirect")));
        if (!options.redirectHostPort.isValid()) {
            result.text = QStringLiteral("Not a host:port address: ") + parser.value(QStringLiteral("redirect"));
            return result;
        }
    }
    for (const LimitRow &limit : Limits) {
        const QString name = QString::fromLatin1(limit.name);
        if (!parser.isSet(name))
            continue;
        bool ok = false;
        const qint64 value = parser.value(name).toLongLong(&ok);
        // The upper bound keeps the int casts in the Limits table from truncating. It also keeps
        // the multiplication below within 64 bits: the largest count times 1048576 is just under
        // 2^51.
        if (!ok || value < limit.minimum || value > std::numeric_limits<int>::max()) {
            // The name and the value go into one arg() call, which replaces both markers at once.
            // With separate calls, a "%3" typed by the user as part of the value could be taken
            // for a marker.
            result.text = QStringLiteral("Not a count of at least %1 for --%2: %3")
                              .arg(limit.minimum)
                              .arg(name, parser.value(name));
            return result;
        }
        limit.store(options, value * limit.unit);
    }
    if (parser.isSet(QStringLiteral("self-registration"))) {
        const QString text = parser.value(QStringLiteral("self-registration"));
        const auto mode = std::find_if(std::begin(SelfRegistrationModes), std::end(SelfRegistrationModes),
                                       [&text](const SelfRegistrationMode &m) { return text == QLatin1String(m.name); });
        if (mode == std::end(SelfRegistrationModes)) {
            result.text = QStringLiteral("Not a self-registration mode (off, open or email): ") + text;
            return result;
        }
        // Assigned only when the option was given; otherwise the optional stays without a value
        // and the setting stored in the database holds.
        options.selfRegistration = UserSelfRegistrationOptions(mode->isEnabled, mode->isEmailVerificationRequired);
    }
    // An unset variable gives an empty string, which means that a random password is made if the
    // demo accounts are created.
    options.initialPassword = qEnvironmentVariable(InitialPasswordVariable);
    result.outcome = Outcome::Run;
    return result;
}

// Returns 0 after help or version, 2 for a bad command line, 1 when signal handling or the server
// cannot be set up, and otherwise the event loop's code. The locals are destroyed in reverse
// order, so the server goes before the notifier and the application it runs on.
int runServerMain(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Ombrix Server"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version));
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-ddThh:mm:ss.zzz} %{if-warning}warning %{endif}"
                                      "%{if-critical}critical %{endif}%{message}"));

    const ServerCommandLine::Result parsed = ServerCommandLine::parse(QCoreApplication::arguments());
    switch (parsed.outcome) {
    case ServerCommandLine::Outcome::ShowHelp:
    case ServerCommandLine::Outcome::ShowVersion:
        printLine(stdout, parsed.text);
        return 0;
    case ServerCommandLine::Outcome::Error:
        printLine(stderr, parsed.text);
        printLine(stderr, QStringLiteral("Try --help."));
        return 2;
    case ServerCommandLine::Outcome::Run:
        break;
    }

    // SIGINT and SIGTERM reach the event loop through a socket pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        printLine(stderr, QStringLiteral("Cannot set up signal handling"));
        return 1;
    }
    // Needs the application object above, because socket notifiers work through the thread's event
    // dispatcher.
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by one of these signals are resumed where the system supports it,
    // instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    // Installed only once the socket pair exists, so the handler has a valid descriptor. A signal
    // that arrives during start() is not lost: its byte waits in the socket until the event loop
    // runs.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Writing to a socket whose peer has gone then fails with EPIPE instead of ending the whole
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Done before the server starts to listen, so that the raised limit already holds for its
    // first connections.
    raiseDescriptorLimit();

    Server server(parsed.options);
    QObject::connect(&notifier, &QSocketNotifier::activated, &application, [&] {
        char byte = 0;
        // Takes one byte for each activation. A second signal leaves another byte and may bring
        // control here again, which is harmless as stop() can be repeated.
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        qInfo() << "Stopping on signal";
        server.stop();
        QCoreApplication::quit();
    });

    QString error;
    if (!server.start(&error)) {
        printLine(stderr, QStringLiteral("ombrix-server: ") + error);
        return 1;
    }
    // From here on fatal signals leave a report in the data folder (made by the start).
    const QString crashReportFolder = ombrix_server_impl::CrashGuard::reportFolder(parsed.options.dataFolder);
    // A failure here is only reported; the server runs on without crash reports.
    if (!ombrix_server_impl::CrashGuard::install(crashReportFolder))
        printLine(stderr, QStringLiteral("Crash reports will not be written: cannot use ") + crashReportFolder);
    if (!server.createdInitialPassword().isEmpty())
        printLine(stdout, QStringLiteral("Initial password of the demo accounts (%1): %2")
                              .arg(ombrix_server_impl::DemoOrganisation::userNames().join(QStringLiteral(", ")),
                                   server.createdInitialPassword()));
    if (!server.caCertificateFilePath().isEmpty())
        printLine(stdout, QStringLiteral("CA certificate for clients: ") + server.caCertificateFilePath());
    // Asks the server rather than the options for the port, since with --port 0 only the bound
    // port is of use to a client.
    printLine(stdout, QStringLiteral("Listening on %1:%2").arg(server.address().toString()).arg(server.port()));

    const int code = QCoreApplication::exec();
    // Covers an event loop that ended in another way than by the signal handler; after a signal
    // the server is already stopped and this does nothing more.
    server.stop();
    return code;
}

} // namespace ombrix_server
