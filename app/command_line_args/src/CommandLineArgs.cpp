/*
 * Turns the process arguments into flags and a list of URL commands, and can blank passwords in
 * the raw argument strings. The constructor tests the arguments for URL commands, then lets
 * QCommandLineParser read the options; appendUrlCommand drops repeats. blankPasswords works on
 * argv itself and not on the parsed copy. Text read from argv after it holds stars, so the
 * arguments must be copied before the call if the password is still needed.
 */
#include "CommandLineArgs.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstring>

CommandLineArgs::CommandLineArgs(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        appendUrlCommand(argument);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("\nThe Ombrix Client is the client-side of Ombrix Corporate Messenger\n\nExample:\r\n\t")
        + arguments.value(0) + QStringLiteral(" --clear-cache"));
    parser.addVersionOption();
    parser.addHelpOption();
    QCommandLineOption autostart(QStringLiteral("autostart"));
    // The option is accepted as usual but not listed by --help.
    autostart.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption selfRestart(QStringLiteral("is-self-restart"));
    selfRestart.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption clearCache(QStringLiteral("clear-cache"),
                                        QStringLiteral("Clear cache directory before starting application."));
    parser.addOptions({autostart, selfRestart, clearCache});
    parser.process(arguments);
    m_isAutostart = parser.isSet(autostart);
    m_isSelfRestart = parser.isSet(selfRestart);
    m_isClearCache = parser.isSet(clearCache);
    for (const QString &argument : parser.positionalArguments())
        appendUrlCommand(argument);
}

QString CommandLineArgs::normalizeUrlCommand(const QString &text)
{
    QString result = text.trimmed();
    while (result.size() > 1 && (result.front() == QLatin1Char('"') || result.front() == QLatin1Char('\''))
           && result.back() == result.front())
        result = result.mid(1, result.size() - 2).trimmed();
    result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return result;
}

void CommandLineArgs::appendUrlCommand(const QString &text)
{
    // Anchored at the start, so "xombrix:" does not match. The dot also takes line feeds, so a
    // command with one inside still matches as a whole.
    static const QRegularExpression urlCommand(QStringLiteral("^ombrix:.*$"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
    const QString normalized = normalizeUrlCommand(text);
    if (urlCommand.match(normalizeUrlCommand(normalized)).hasMatch() && !m_urlCommands.contains(normalized))
        m_urlCommands.append(normalized);
}

void CommandLineArgs::blankPasswords(int argc, char **argv)
{
    // Starts at 1 because argv[0] is the program, not an argument.
    for (int i = 1; i < argc; ++i) {
        char *argument = argv[i];
        if (!argument || !std::strchr(argument, '='))
            continue;
        const size_t length = std::strlen(argument);
        for (size_t at = 0; at < length; ++at) {
            // A key starts the text or follows '?', '&' or ';' (also "&amp;").
            if (at > 0 && argument[at - 1] != '?' && argument[at - 1] != '&' && argument[at - 1] != ';')
                continue;
            size_t valueAt = 0;
            if (std::strncmp(argument + at, "pw=", 3) == 0)
                valueAt = at + 3;
            else if (std::strncmp(argument + at, "xpw=", 4) == 0)
                valueAt = at + 4;
            else
                continue;
            // Overwrites in place and keeps the length: "pw=secret&host=h" becomes
            // "pw=******&host=h". Stopping at a quote leaves the closing quote of a quoted command
            // intact.
            for (size_t v = valueAt; v < length && argument[v] != '&' && argument[v] != '"' && argument[v] != '\''; ++v)
                argument[v] = '*';
        }
    }
}
