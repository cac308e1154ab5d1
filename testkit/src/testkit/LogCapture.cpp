#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testkit {

namespace {

// Guards the chain of captures: the handler appends under it, and a capture leaves
// the chain under it, so no thread writes to a capture that is being destroyed.
QMutex g_chainMutex;
LogCapture *g_current = nullptr;
QtMessageHandler g_original = nullptr;

const char *typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

} // namespace

LogCapture::LogCapture()
{
    QMutexLocker chain(&g_chainMutex);
    m_outer = g_current;
    g_current = this;
    // Installed again by every capture: code under test (an application logger) may have
    // put its own handler in front since; that one then gets what no capture takes.
    const QtMessageHandler previous = qInstallMessageHandler(&LogCapture::handler);
    if (previous != &LogCapture::handler)
        g_original = previous;
}

LogCapture::~LogCapture()
{
    {
        QMutexLocker chain(&g_chainMutex);
        if (g_current == this) {
            g_current = m_outer;
        } else {
            // Destroyed out of order: unlink from the capture nested inside it.
            for (LogCapture *c = g_current; c; c = c->m_outer) {
                if (c->m_outer == this) {
                    c->m_outer = m_outer;
                    break;
                }
            }
        }
    }
    printIfTheTestFailed();
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    QMutexLocker chain(&g_chainMutex);
    LogCapture *self = g_current;
    if (!self) {
        const QtMessageHandler original = g_original;
        chain.unlock();
        if (original)
            original(type, ctx, msg);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, ctx, msg)));
        return;
    }
    QMutexLocker lock(&self->m_mutex);
    self->m_lines.append(Line{type, QString::fromUtf8(ctx.category ? ctx.category : ""), msg,
                              QString::fromUtf8(ctx.function ? ctx.function : "")});
}

void LogCapture::printIfTheTestFailed() const
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test || !::testing::Test::HasFailure())
        return;
    const QList<Line> captured = lines();
    if (captured.isEmpty())
        return;
    std::fprintf(stderr, "Log lines captured in %s.%s:\n", test->test_suite_name(), test->name());
    for (const Line &l : captured)
        std::fprintf(stderr, "  [%s] %s\n", typeName(l.type), qPrintable(l.message));
    std::fflush(stderr);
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
