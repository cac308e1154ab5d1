#pragma once

#include "TextMessage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRunnable>
#include <QString>

namespace task_board_view_impl {

// Writes the board's issues as a CSV file on the thread pool: UTF-8 with a byte-order
// mark, a header of translated titles, one line per issue, CR LF after every line. It
// works on its own copies only. The file is written whole or not at all: the target is
// replaced only after every byte reached the disk.
class CsvExporter : public QRunnable
{
public:
    CsvExporter(const QString &filePath, const QList<TextMessage> &issues, const QHash<qint64, QString> &roomNames,
                const QHash<qint64, QString> &userNames);

    void run() override;

    // The field as written: quoted when it holds a comma, a semicolon, a double quote, a
    // CR or a LF; text that a spreadsheet would read as a formula gets a leading
    // apostrophe first.
    static QByteArray toCsvAcceptableUtf8(QString value);
    // The file's bytes.
    QByteArray toCsv() const;

private:
    void runMonitored();
    QString unknownEntity(qint64 id) const;
    QString userName(qint64 userId) const;
    QString roomName(qint64 roomId) const;
    QString assigneesString(const TextMessage &textMessage) const;

    QString m_filePath;
    QList<TextMessage> m_issues;
    QHash<qint64, QString> m_roomNames;
    QHash<qint64, QString> m_userNames;
};

} // namespace task_board_view_impl
