#include "logger_widgets/LogViewerToolBar.h"

#include "logger_widgets/LogViewerWidget.h"

#include "internationalization/TrCommon.h"

#include <QHBoxLayout>

using namespace logger_widgets_impl;

// The buttons carry their texts until the toolkit's glyphs give them icons.
LogViewerToolBar::LogViewerToolBar(LogViewerWidget *viewer)
    : QWidget(viewer)
    , m_viewer(viewer)
    , m_startStopButton(new Button(this))
    , m_clearButton(new Button(TrCommon::clear(), this))
    , m_logFilesButton(new Button(QStringLiteral("Log Files"), this))
    , m_crashReportsButton(new Button(QStringLiteral("Crash Reports"), this))
    , m_copyButton(new Button(QStringLiteral("Copy as text"), this))
{
    m_clearButton->setToolTip(TrCommon::clear());
    m_logFilesButton->setToolTip(QStringLiteral("Log Files"));
    m_crashReportsButton->setToolTip(QStringLiteral("Crash Reports"));
    m_copyButton->setToolTip(QStringLiteral("Copy as text"));
    for (Button *button : findChildren<Button *>())
        button->setFlat(true);

    connect(viewer, &LogViewerWidget::isRunningChanged, this, &LogViewerToolBar::adjustControls);
    connect(m_startStopButton, &Button::clicked, viewer, [viewer] { viewer->setRunning(!viewer->isRunning()); });
    connect(m_clearButton, &Button::clicked, viewer, &LogViewerWidget::clear);
    connect(m_logFilesButton, &Button::clicked, viewer, &LogViewerWidget::showLogFiles);
    connect(m_crashReportsButton, &Button::clicked, viewer, &LogViewerWidget::showCrashReports);
    connect(m_copyButton, &Button::clicked, viewer, &LogViewerWidget::copy);

    auto *layout = new QHBoxLayout(this);
    const int margin = dip(this, 2);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(dip(this, 4));
    layout->addWidget(m_startStopButton);
    layout->addWidget(m_clearButton);
    layout->addWidget(m_logFilesButton);
    layout->addWidget(m_crashReportsButton);
    layout->addWidget(m_copyButton);
    layout->addStretch();

    adjustControls();
}

void LogViewerToolBar::adjustControls()
{
    const QString &text = m_viewer->isRunning() ? TrCommon::stop() : TrCommon::start();
    m_startStopButton->setText(text);
    m_startStopButton->setToolTip(text);
}
