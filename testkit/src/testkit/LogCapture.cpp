#include "testkit/LogCapture.h"

#include <atomic>

namespace testkit {

namespace {
std::atomic<LogCapture *> g_current{nullptr};
}

LogCapture::LogCapture()
{
    m_outer = g_current.exchange(this);
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_current.store(m_outer);
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    LogCapture *self = g_current.load();
    if (!self)
        return;
    QMutexLocker lock(&self->m_mutex);
    self->m_lines.append(Line{type, QString::fromUtf8(ctx.category ? ctx.category : ""), msg,
                              QString::fromUtf8(ctx.function ? ctx.function : "")});
}

QList<LogCapture::Line> LogCapture::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

QStringList LogCapture::messages() const
{
    QStringList out;
    for (const Line &l : lines())
        out << l.message;
    return out;
}

QStringList LogCapture::messages(QtMsgType type) const
{
    QStringList out;
    for (const Line &l : lines())
        if (l.type == type)
            out << l.message;
    return out;
}

bool LogCapture::contains(const QString &exactMessage) const
{
    return messages().contains(exactMessage);
}

bool LogCapture::containsSubstring(const QString &part) const
{
    for (const Line &l : lines())
        if (l.message.contains(part))
            return true;
    return false;
}

bool LogCapture::anyContains(const QString &part) const
{
    for (const Line &l : lines())
        if (l.message.contains(part) || l.function.contains(part))
            return true;
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

} // namespace testkit
