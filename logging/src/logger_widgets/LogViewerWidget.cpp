/*
 * Shows log events in a text view as they are emitted, and can swap them for a crash report or a
 * file list. setRunning() connects or disconnects the logger's signal and tells the tool bar
 * through isRunningChanged(). Both static displays first stop the viewer and empty the view;
 * starting again appends new events below whatever is shown.
 */
#include "logger_widgets/LogViewerWidget.h"

#include "application_logger/ApplicationLogger.h"
#include "application_logger/impl/LogEventUtil.h"
#include "logger_widgets/LogViewerToolBar.h"
#include "logger_widgets/impl/Msg.h"

#include "misc/FileUtil.h"
#include "palette/MPalette.h"
#include "widgets/toast/Toast.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <limits>

// Members are initialized in declaration order: m_isRunning must stay ahead of m_toolBar, whose
// constructor already reads it.
LogViewerWidget::LogViewerWidget(QWidget *parent)
    : QWidget(parent)
    , m_toolBar(new LogViewerToolBar(this))
    , m_textView(new QTextBrowser(this))
{
    setAutoFillBackground(true);
    setWindowTitle(logger_widgets_impl::Msg::log_viewer());
    m_textView->setTabStopDistance(4 * QFontMetricsF(m_textView->font()).horizontalAdvance(QLatin1Char(' ')));
    m_textView->setFrameShape(QFrame::NoFrame);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_textView);

    adjustPalette();
    connect(MPalette::instance(this), &MPalette::changed, this, &LogViewerWidget::adjustPalette);
    // Comes last, because it writes to the view and signals the tool bar; the flag starts false,
    // so the call is not skipped.
    setRunning(true);
}

void LogViewerWidget::adjustPalette()
{
    m_textView->setPalette(MPalette::instance(this)->qpalette());
}

QSize LogViewerWidget::sizeHint() const
{
    // Gives 480 pixels at 96 dpi and 720 at 144; above 288 dpi the size stays at 1440, the value
    // reached at scale 3.
    const qreal scale = logicalDpiX() / 96.0;
    if (scale > 3)
        return QSize(1440, 1440);
    if (scale > 1)
        return QSize(int(scale * 480), int(scale * 480));
    return QSize(480, 480);
}

void LogViewerWidget::setRunning(bool isRunning)
{
    if (isRunning == m_isRunning)
        return;
    m_isRunning = isRunning;
    if (isRunning) {
        // The handle is kept for the disconnect. The connection is otherwise automatic, so an
        // event emitted on another thread is queued to this widget's thread.
        m_connection = connect(ApplicationLogger::global(), &ApplicationLogger::logEvent, this,
                               &LogViewerWidget::onLogEvent, Qt::UniqueConnection);
        m_textView->append(QStringLiteral("Waiting for new log events..."));
    } else {
        disconnect(m_connection);
        m_textView->append(QStringLiteral("Stopped"));
    }
    emit isRunningChanged();
}

void LogViewerWidget::clear()
{
    m_textView->clear();
}

void LogViewerWidget::copy()
{
    QGuiApplication::clipboard()->setText(m_textView->toPlainText(), QClipboard::Clipboard);
    Toast::popup(QStringLiteral("Text copied"), this, 2000);
}

void LogViewerWidget::onLogEvent(const LogEvent &event)
{
    QScrollBar *scrollBar = m_textView->verticalScrollBar();
    // Read before appending, which can raise the maximum; a user who has scrolled up is not pulled
    // to the end.
    const bool atEnd = scrollBar->value() == scrollBar->maximum();
    using application_logger_impl::LogEventUtil;
    // Colours are fixed as the event is written; a later palette change does not recolour earlier
    // lines.
    m_textView->append(MPalette::instance(this)->isDark() ? LogEventUtil::toHtml(event, LogEventUtil::darkHtmlColors())
                                                          : event.toHtml());
    if (atEnd)
        scrollBar->setValue(std::numeric_limits<int>::max());
}

void LogViewerWidget::showCrashReports()
{
    // Stopping a running viewer appends "Stopped" to the view, so clear() has to follow it.
    setRunning(false);
    clear();
    const QList<QFileInfo> files = ApplicationLogger::global()->crashReportFilesListedByTime();
    if (files.isEmpty()) {
        m_textView->setPlainText(QStringLiteral("No crash reports found in ")
                                 + ApplicationLogger::global()->crashReportsDir().absolutePath());
        return;
    }
    const QString path = files.last().absoluteFilePath();
    QByteArray bytes;
    // Escaping keeps angle brackets in the report visible instead of read as tags; the pre element
    // keeps its line breaks and spacing.
    if (FileUtil::readAll(path, &bytes))
        m_textView->setHtml(QStringLiteral("<pre>") + QString::fromUtf8(bytes).toHtmlEscaped() + QStringLiteral("</pre>"));
    else
        m_textView->setHtml(QStringLiteral("Cannot read file: ") + path.toHtmlEscaped());
}

void LogViewerWidget::showLogFiles()
{
    setRunning(false);
    clear();
    const QList<QFileInfo> files = ApplicationLogger::global()->logFilesListedByTime();
    if (files.isEmpty()) {
        m_textView->setPlainText(QStringLiteral("No log files reports found in ")
                                 + ApplicationLogger::global()->logDir().absolutePath());
        return;
    }
    QString html;
    for (const QFileInfo &file : files)
        html += file.fileName().toHtmlEscaped() + QStringLiteral("<br/>");
    m_textView->setHtml(html);
}
