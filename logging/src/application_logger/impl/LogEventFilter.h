#pragma once

#include "application_logger/LogEvent.h"

#include <QList>
#include <QString>

namespace application_logger_impl {

// Wildcard patterns over the short function name of an event, one a line of the
// filter text ("#" starts a comment line). A pattern matches when it matches a prefix
// of the name: "?" one character, "*" any run, "[a-z]" / "[!a-z]" one character of a
// set. A pattern with an unclosed bracket never matches.
class LogEventFilter
{
public:
    explicit LogEventFilter(const QString &filterText = QString());

    bool isMatch(const LogEvent &event) const;
    bool isMatch(const QString &shortFunctionName) const;

    int patternCount() const { return int(m_patterns.size()); }

private:
    struct Range
    {
        char16_t first;
        char16_t last;
    };
    struct Token
    {
        enum Kind { Literal, AnyOne, AnyRun, Set } kind;
        char16_t character = 0;
        bool negated = false;
        QList<Range> ranges;

        bool matches(char16_t c) const;
    };
    struct Pattern
    {
        bool valid = true;
        QList<Token> tokens;
    };

    static Pattern compile(const QString &line);
    static bool matchesPrefix(const Pattern &pattern, QStringView name);

    QList<Pattern> m_patterns;
};

} // namespace application_logger_impl
