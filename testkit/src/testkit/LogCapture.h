#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

namespace testkit {

// Captures every Qt log message, from any thread, while it exists. Captures nest: the
// innermost one gets the messages; without one they go to the handler that was
// installed before the first capture. A capture may be created and destroyed while
// other threads log. When the running test has failed, the destructor prints the
// captured lines to stderr.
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
    void printIfTheTestFailed() const;

    mutable QMutex m_mutex;
    QList<Line> m_lines;
    LogCapture *m_outer = nullptr;
};

} // namespace testkit
