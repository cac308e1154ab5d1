/*
 * Compiles filter text into token patterns once and then tests function names against them. The
 * constructor passes each line that is neither blank nor a comment to compile; isMatch tries the
 * patterns in order and stops at the first hit. After construction the patterns are only read.
 * With no patterns nothing matches, so an empty filter text selects no event.
 */
#include "application_logger/impl/LogEventFilter.h"

#include <QRegularExpression>

namespace application_logger_impl {

LogEventFilter::LogEventFilter(const QString &filterText)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = filterText.split(lineBreak);
    for (const QString &rawLine : lines) {
        // Trimmed before the test, so an indented "#" still starts a comment.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        m_patterns.append(compile(line));
    }
}

bool LogEventFilter::isMatch(const LogEvent &event) const
{
    return isMatch(event.shortFunctionName());
}

bool LogEventFilter::isMatch(const QString &shortFunctionName) const
{
    for (const Pattern &pattern : m_patterns) {
        if (matchesPrefix(pattern, shortFunctionName))
            return true;
    }
    return false;
}

bool LogEventFilter::Token::matches(char16_t c) const
{
    switch (kind) {
    case Literal:
        return c == character;
    case AnyOne:
        return true;
    // Not reached from matchesPrefix, which handles a run itself before it asks about a single
    // character.
    case AnyRun:
        return false;
    case Set:
        for (const Range &range : ranges) {
            if (c >= range.first && c <= range.last)
                return !negated;
        }
        return negated;
    }
    return false;
}

LogEventFilter::Pattern LogEventFilter::compile(const QString &line)
{
    Pattern pattern;
    const qsizetype size = line.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = line.at(i).unicode();
        Token token{Token::Literal, c, false, {}};
        if (c == u'?') {
            token.kind = Token::AnyOne;
        } else if (c == u'*') {
            token.kind = Token::AnyRun;
        } else if (c == u'[') {
            token.kind = Token::Set;
            qsizetype j = i + 1;
            if (j < size && (line.at(j) == QLatin1Char('!') || line.at(j) == QLatin1Char('^'))) {
                token.negated = true;
                ++j;
            }
            bool closed = false;
            // A "]" directly after the opening bracket or its negation sign is a member, not the
            // end: "[]a]" takes "]" or "a".
            for (bool first = true; j < size; ++j, first = false) {
                const char16_t member = line.at(j).unicode();
                if (member == u']' && !first) {
                    closed = true;
                    break;
                }
                // A hyphen makes a range only with a member on both sides; in "[a-]" it stands for
                // itself.
                if (j + 2 < size && line.at(j + 1) == QLatin1Char('-') && line.at(j + 2) != QLatin1Char(']')) {
                    token.ranges.append({member, line.at(j + 2).unicode()});
                    j += 2;
                } else {
                    token.ranges.append({member, member});
                }
            }
            if (!closed) {
                pattern.valid = false;
                return pattern;
            }
            // Leaves i on the closing bracket; the loop's increment steps past it.
            i = j;
        }
        pattern.tokens.append(token);
    }
    return pattern;
}

// Greedy matching with a return to the last "*"; success as soon as the pattern is
// used up, wherever the name stands.
bool LogEventFilter::matchesPrefix(const Pattern &pattern, QStringView name)
{
    if (!pattern.valid)
        return false;
    const qsizetype tokenCount = pattern.tokens.size();
    const qsizetype nameSize = name.size();
    qsizetype t = 0;
    qsizetype n = 0;
    qsizetype starToken = -1;
    qsizetype starName = 0;
    for (;;) {
        if (t == tokenCount)
            return true;
        const Token &token = pattern.tokens.at(t);
        if (token.kind == Token::AnyRun) {
            starToken = t++;
            starName = n;
            continue;
        }
        if (n < nameSize && token.matches(name.at(n).unicode())) {
            ++t;
            ++n;
            continue;
        }
        // On a mismatch the last "*" takes one more character and matching resumes after it. For
        // "a*bc" and "abbc" the run is empty at first, and "c" fails on the second "b"; the run
        // then takes one "b" and "bc" fits. starName grows with each retry, so the loop ends.
        if (starToken >= 0 && starName < nameSize) {
            t = starToken + 1;
            n = ++starName;
            continue;
        }
        return false;
    }
}

} // namespace application_logger_impl
