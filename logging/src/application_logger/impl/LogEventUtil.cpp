/*
 * Builds log events from Qt messages and renders them as plain lines or HTML. createLogEvent maps
 * the Qt type to a severity, decodes the context strings, undoes escapes in the message and stamps
 * the current time; the overload with a cache takes the decoded texts from there. toPlainText and
 * toHtml share timeText, the upper-case severity names and the short function name, but treat the
 * [pre] tags differently: one drops them, the other turns them into markup. The severity names and
 * styles are indexed by severity value, so their order must follow it.
 */
#include "application_logger/impl/LogEventUtil.h"

#include "application_logger/impl/ContextTextCache.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace application_logger_impl {

namespace {

const QString PreOpen = QStringLiteral("[pre]");
const QString PreClose = QStringLiteral("[/pre]");
const QString NetworkErrorTag = QStringLiteral("NETWORK_ERROR:");

// Prebuilt, so that a known severity needs no case conversion for each event.
const QString UpperSeverityNames[] = {QStringLiteral("FATAL"), QStringLiteral("CRITICAL"), QStringLiteral("WARNING"),
                                      QStringLiteral("INFO"), QStringLiteral("DEBUG")};

QString upperSeverityName(LogSeverity severity)
{
    const int value = severity.toInt();
    // A value outside 0 to 4 must not index the table, so its name comes from the severity itself.
    return value >= 0 && value < 5 ? UpperSeverityNames[value] : severity.name().toUpper();
}

QString fromUtf8OrEmpty(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

LogSeverity LogEventUtil::toLogSeverity(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LogSeverity::Debug;
    case QtWarningMsg:
        return LogSeverity::Warning;
    case QtCriticalMsg:
        return LogSeverity::Critical;
    case QtFatalMsg:
        return LogSeverity::Fatal;
    case QtInfoMsg:
        return LogSeverity::Info;
    }
    return LogSeverity::Debug;
}

namespace {

QString unescaped(const QString &message)
{
    // Qt's debug stream escapes these when it quotes a string; show them as they were.
    QString text = message;
    if (text.contains(QLatin1Char('\\'))) {
        // The escaped pair goes first: otherwise each half would be replaced on its own and give
        // two line breaks. A lone escaped CR or LF also becomes CR LF, the same break as a pair.
        text.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
        text.replace(QLatin1String("\\r"), QLatin1String("\r\n"));
        text.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
        text.replace(QLatin1String("\\t"), QLatin1String("\t"));
        text.replace(QLatin1String("\\\""), QLatin1String("\""));
    }
    return text;
}

} // namespace

LogEvent LogEventUtil::createLogEvent(QtMsgType type, const QMessageLogContext &context,
                                      const QString &message)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return LogEvent(toLogSeverity(type), fromUtf8OrEmpty(context.category),
                    fromUtf8OrEmpty(context.file), fromUtf8OrEmpty(context.function),
                    context.line, context.version, unescaped(message), now);
}

LogEvent LogEventUtil::createLogEvent(QtMsgType type, const QMessageLogContext &context,
                                      const QString &message, ContextTextCache *cache)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto text = [cache](const char *utf8) {
        const ContextTextCache::Entry *entry = cache->lookUp(utf8);
        return entry ? entry->text : QString();
    };
    // Copied before the other look-ups, which may take over the same cache slot.
    QString function;
    QString shortFunction;
    if (const ContextTextCache::Entry *entry = cache->lookUp(context.function)) {
        function = entry->text;
        shortFunction = entry->shortFunctionName;
    }
    const QString category = text(context.category);
    const QString file = text(context.file);
    LogEvent event(toLogSeverity(type), category, file, function, context.line, context.version,
                   unescaped(message), now);
    // Reuses the short name formed when the signature was decoded, sparing a parse for each
    // message. Without a function the event keeps what its constructor set.
    if (context.function)
        event.m_shortFunctionName = shortFunction;
    return event;
}

// Reduces a signature to its last two name parts: "void ns::A::run(int)" loses the arguments, then
// "void ", and gives "A::run". A name without "::" comes back alone, and an empty one gives an
// empty string.
QString LogEventUtil::shortFunctionName(const QString &function)
{
    QStringView name(function);
    // The last parenthesis is taken, so that "A::operator()(int)" keeps its "operator()".
    const qsizetype parenthesis = name.lastIndexOf(QLatin1Char('('));
    if (parenthesis >= 0)
        name.truncate(parenthesis);
    QString withoutThiscall;
    const qsizetype thiscall = name.indexOf(QLatin1String(" __thiscall "));
    if (thiscall >= 0) {
        // Removes 11 of the 12 characters found: the space left over keeps "void" apart from the
        // name, so the next test still sees "void ". withoutThiscall owns the text because name is
        // only a view into it.
        withoutThiscall = name.toString().remove(thiscall, 11);
        name = withoutThiscall;
    }
    if (name.startsWith(QLatin1String("void ")))
        name = name.mid(5);
    // The last two parts between "::", empty parts skipped.
    QStringView parts[2];
    int found = 0;
    qsizetype end = name.size();
    while (found < 2 && end > 0) {
        // Searching from end - 2 keeps the whole separator before the end of the part being cut.
        // Parts are found from the right, so parts[0] is the last one: "A::::f" yields "f", then
        // an empty part that is skipped, then "A".
        const qsizetype separator = end >= 2 ? name.lastIndexOf(QLatin1String("::"), end - 2) : -1;
        const qsizetype start = separator < 0 ? 0 : separator + 2;
        if (start < end)
            parts[found++] = name.mid(start, end - start);
        if (separator < 0)
            break;
        end = separator;
    }
    if (found == 2) {
        QString result;
        result.reserve(parts[1].size() + 2 + parts[0].size());
        result.append(parts[1]);
        result.append(QLatin1String("::"));
        result.append(parts[0]);
        return result;
    }
    if (found == 1)
        return parts[0].toString();
    return QString();
}

QString LogEventUtil::timeText(qint64 msecsSinceEpoch)
{
    // The local "hh:mm:ss:" of a second is formed once per second and thread; plain
    // storage, so that it is never destroyed before a late message at exit.
    constexpr int PrefixSize = 9;
    thread_local qint64 cachedSecond = std::numeric_limits<qint64>::min();
    thread_local char16_t cachedPrefix[PrefixSize];
    qint64 second = msecsSinceEpoch / 1000;
    qint64 millis = msecsSinceEpoch % 1000;
    // Division rounds toward zero, so times before the epoch need a correction: -1 gives second 0
    // and -1 ms, which becomes second -1 and 999 ms.
    if (millis < 0) {
        millis += 1000;
        --second;
    }
    if (second != cachedSecond) {
        const QString prefix = QDateTime::fromMSecsSinceEpoch(second * 1000, Qt::LocalTime)
                                   .toString(QStringLiteral("hh:mm:ss:"));
        // A text of another length would not fit the fixed buffer, so it is returned uncached.
        if (prefix.size() != PrefixSize)
            return prefix + QString::number(millis).rightJustified(3, QLatin1Char('0'));
        std::copy(prefix.utf16(), prefix.utf16() + PrefixSize, cachedPrefix);
        cachedSecond = second;
    }
    QString text;
    text.reserve(PrefixSize + 3);
    text.append(reinterpret_cast<const QChar *>(cachedPrefix), PrefixSize);
    // Forming the digits one by one keeps leading zeros without a temporary string: 45 ms gives
    // "045".
    text.append(QLatin1Char(char('0' + millis / 100)));
    text.append(QLatin1Char(char('0' + millis / 10 % 10)));
    text.append(QLatin1Char(char('0' + millis % 10)));
    return text;
}

QString LogEventUtil::toPlainText(const LogEvent &event)
{
    const QString line = QString::number(event.line());
    const QString severity = upperSeverityName(event.severity());
    const QString &function = event.shortFunctionName();
    QString text;
    text.reserve(12 + 1 + severity.size() + 1 + function.size() + 1 + line.size() + 3
                 + event.message().size());
    text.append(timeText(event.msecsSinceEpoch()));
    text.append(QLatin1Char(' '));
    text.append(severity);
    text.append(QLatin1Char(' '));
    text.append(function);
    text.append(QLatin1Char(':'));
    text.append(line);
    text.append(QLatin1String(" - "));
    text.append(event.message());
    // One scan for "[" spares both removals on lines that cannot hold a tag.
    if (text.contains(QLatin1Char('['))) {
        text.remove(PreOpen);
        text.remove(PreClose);
    }
    return text;
}

const LogEventUtil::HtmlColors &LogEventUtil::lightHtmlColors()
{
    // Built on the first call and kept, so the returned reference stays usable. The five styles
    // stand in the order of the severity value, the index toSeverityHtmlStyle uses.
    static const HtmlColors colors{
        QStringLiteral("#204080"),
        QStringLiteral("#800060"),
        QStringLiteral("#700000"),
        {QStringLiteral("color: yellow; background-color: red"), QStringLiteral("color: yellow; background-color: red"),
         QStringLiteral("color: red; background-color: yellow;"), QStringLiteral("color: blue;"),
         QStringLiteral("color: green;")},
    };
    return colors;
}

const LogEventUtil::HtmlColors &LogEventUtil::darkHtmlColors()
{
    // Must keep the same member order and five styles as the light set, since toHtml reads either
    // one through the same fields.
    static const HtmlColors colors{
        QStringLiteral("#8fb3f0"),
        QStringLiteral("#f08ccf"),
        QStringLiteral("#f59a9a"),
        {QStringLiteral("color: #fff176; background-color: #b00020"),
         QStringLiteral("color: #fff176; background-color: #b00020"),
         QStringLiteral("color: #4a0000; background-color: #ffd54f;"), QStringLiteral("color: #82b1ff;"),
         QStringLiteral("color: #7ed67e;")},
    };
    return colors;
}

QString LogEventUtil::toHtml(const LogEvent &event)
{
    return toHtml(event, lightHtmlColors());
}

QString LogEventUtil::toHtml(const LogEvent &event, const HtmlColors &colors)
{
    // Escaping comes first: angle brackets in the message must show as text, while the markup
    // added below must stay markup. The tags searched for contain nothing that escaping changes,
    // so they are still found afterwards.
    QString message = event.message().toHtmlEscaped();
    if (message.startsWith(NetworkErrorTag)) {
        message = QLatin1String("<span style=\"color:") + colors.networkErrorTag
                  + QLatin1String("; font-weight: bold;\">") + NetworkErrorTag + QLatin1String("</span>")
                  + message.mid(NetworkErrorTag.size());
    }
    message.replace(PreOpen, QLatin1String("<pre style=\"color: ") + colors.preformatted
                                 + QLatin1String("; font-family: courier, serif; font-size: 9pt;\">"));
    message.replace(PreClose, QLatin1String("</pre>"));

    QString html;
    html.append(QLatin1String("<font style=\"color: ") + colors.time + QLatin1String(";\">"));
    html.append(timeText(event.msecsSinceEpoch()));
    html.append(QLatin1String("</font>"));
    html.append(QLatin1String(" <span style=\""));
    html.append(toSeverityHtmlStyle(event.severity(), colors));
    html.append(QLatin1String("\">&#160;"));
    html.append(upperSeverityName(event.severity()));
    html.append(QLatin1String("&#160;</span> "));
    html.append(QLatin1String(" <b>"));
    // Signatures can hold angle brackets, as templates do, which would otherwise be read as
    // markup.
    html.append(event.shortFunctionName().toHtmlEscaped());
    html.append(QLatin1Char(':'));
    html.append(QString::number(event.line()));
    html.append(QLatin1String("</b> - "));
    html.append(message);
    return html;
}

QString LogEventUtil::toSeverityHtmlStyle(LogSeverity severity)
{
    return toSeverityHtmlStyle(severity, lightHtmlColors());
}

QString LogEventUtil::toSeverityHtmlStyle(LogSeverity severity, const HtmlColors &colors)
{
    // The known values are listed so that only they index the five styles; another value falls
    // through to plain red.
    switch (severity.value()) {
    case LogSeverity::Fatal:
    case LogSeverity::Critical:
    case LogSeverity::Warning:
    case LogSeverity::Info:
    case LogSeverity::Debug:
        return colors.severityStyles[int(severity.value())];
    }
    return QStringLiteral("color: red;");
}

} // namespace application_logger_impl
