#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

namespace testkit {

// Captures every Qt log message while it exists (nestable; the previous handler is
// restored on destruction). Thread-safe.
class LogCapture
{
public:
    struct Line
    {
        QtMsgType type;
        QString category;
        QString message;
        QString function;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<Line> lines() const;
    QStringList messages() const;
    QStringList messages(QtMsgType type) const;
    bool contains(const QString &exactMessage) const;
    bool containsSubstring(const QString &part) const;
    // Any captured message (or function) containing the given text.
    bool anyContains(const QString &part) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg);

    mutable QMutex m_mutex;
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
    LogCapture *m_outer = nullptr;
};

} // namespace testkit
