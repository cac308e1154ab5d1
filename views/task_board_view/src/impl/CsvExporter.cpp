/*
 * Turns a list of issues into CSV bytes and writes them to a file from a pool thread. The run
 * builds the whole text in memory, one record per issue with names looked up in the two hashes,
 * and then hands it to a save file that replaces the target on commit. Failures are logged; no
 * result goes back to whoever started the run.
 */
#include "impl/CsvExporter.h"

#include "ExecutionMonitor.h"
#include "impl/Msg.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace task_board_view_impl {

CsvExporter::CsvExporter(const QString &filePath, const QList<TextMessage> &issues,
                         const QHash<qint64, QString> &roomNames, const QHash<qint64, QString> &userNames)
    : m_filePath(filePath)
    , m_issues(issues)
    , m_roomNames(roomNames)
    , m_userNames(userNames)
{
    // The thread pool deletes the exporter after the run, so nobody may use the pointer once it is
    // started.
    setAutoDelete(true);
}

void CsvExporter::run()
{
    ExecutionMonitor::execute([this] { runMonitored(); });
}

QByteArray CsvExporter::toCsvAcceptableUtf8(QString value)
{
    static const QRegularExpression needsQuotes(QStringLiteral("[,;\"\\r\\n]"));
    if (needsQuotes.match(value).hasMatch()) {
        // Inner quotes are doubled before the outer pair is added; the other way round the outer
        // pair would be doubled too. For example, say "hi" becomes "say ""hi""".
        value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        value = QLatin1Char('"') + value + QLatin1Char('"');
    }
    return value.toUtf8();
}

QByteArray CsvExporter::toCsv() const
{
    static const QByteArray lineEnd("\r\n");
    // The UTF-8 byte-order mark.
    QByteArray csv("\xEF\xBB\xBF");
    const QStringList titles = {Msg::column_issue() + QStringLiteral(" #"),
                                Msg::column_room(),
                                Msg::column_creator(),
                                Msg::column_created(),
                                Msg::column_type(),
                                Msg::column_status(),
                                Msg::column_priority(),
                                Msg::column_assignees(),
                                Msg::column_text()};
    csv += titles.join(QLatin1Char(',')).toUtf8() + lineEnd;
    const QLocale locale = QLocale::system();
    for (const TextMessage &issue : m_issues) {
        const TextMessageProperties &properties = issue.properties();
        // The order must match the titles above; the message id, the first column, is written
        // separately below.
        const QString fields[] = {
            roomName(issue.roomId()),
            userName(issue.userId()),
            locale.toString(QDateTime::fromMSecsSinceEpoch(issue.createdUtcMillis()).toLocalTime(),
                            QLocale::ShortFormat),
            properties.issueType().displayName(),
            properties.issueStatus().displayName(),
            properties.priority().name(),
            assigneesString(issue),
            issue.text(),
        };
        // A number needs no quoting, so it skips the escaping that the other fields go through.
        csv += QByteArray::number(issue.textMessageId());
        for (const QString &field : fields)
            csv += ',' + toCsvAcceptableUtf8(field);
        csv += lineEnd;
    }
    return csv;
}

void CsvExporter::runMonitored()
{
    QSaveFile file(m_filePath);
    // Unbuffered: a write that fails (a full disk) fails here, not unseen in a flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCritical().noquote() << "Failed to open file for writing:" << m_filePath;
        return;
    }
    const QByteArray csv = toCsv();
    // The order matters: commit is reached only when the write took every byte. After a short
    // write or a failed commit the temporary data is dropped.
    if (file.write(csv) != csv.size() || !file.commit()) {
        file.cancelWriting();
        qCritical().noquote() << "Failed to write file:" << m_filePath << "-" << file.errorString();
    }
}

QString CsvExporter::unknownEntity(qint64 id) const
{
    // Id 42 becomes {42}, which keeps the row traceable when no name is known.
    return QStringLiteral("{%1}").arg(id);
}

QString CsvExporter::userName(qint64 userId) const
{
    const auto it = m_userNames.constFind(userId);
    return it != m_userNames.cend() ? *it : unknownEntity(userId);
}

QString CsvExporter::roomName(qint64 roomId) const
{
    const auto it = m_roomNames.constFind(roomId);
    return it != m_roomNames.cend() ? *it : unknownEntity(roomId);
}

QString CsvExporter::assigneesString(const TextMessage &textMessage) const
{
    QStringList names;
    for (const qint64 userId : textMessage.properties().issueAssignees())
        names.append(userName(userId));
    // Two or more names put a comma in the field, so the escaping in toCsv quotes it and the list
    // stays in one column.
    return names.join(QLatin1Char(','));
}

} // namespace task_board_view_impl
