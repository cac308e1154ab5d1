#pragma once

#include <QStringList>

// The parsed command line: three flags and the URL commands, in order of first
// appearance and without repeats.
class CommandLineArgs
{
public:
    CommandLineArgs() = default;
    // Ends the process, as the parser does, on an unknown option, help or version.
    explicit CommandLineArgs(const QStringList &arguments);

    bool isAutostart() const { return m_isAutostart; }
    bool isSelfRestart() const { return m_isSelfRestart; }
    bool isClearCache() const { return m_isClearCache; }
    const QStringList &urlCommands() const { return m_urlCommands; }

    // Quotes (even nested, with white space inside) taken off, "&amp;" made "&".
    static QString normalizeUrlCommand(const QString &text);
    // Overwrites the values of "pw" and "xpw" in the process's own argument strings, so
    // that the process list no longer shows them.
    static void blankPasswords(int argc, char **argv);

private:
    void appendUrlCommand(const QString &text);

    bool m_isAutostart = false;
    bool m_isSelfRestart = false;
    bool m_isClearCache = false;
    QStringList m_urlCommands;
};
