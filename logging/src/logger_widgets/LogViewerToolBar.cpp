/*
 * Builds a row of buttons that forwards clicks to one viewer and keeps no running state of its
 * own. The start/stop button asks the viewer to flip its flag; the viewer's isRunningChanged()
 * then leads back to adjustControls(), which redraws the button from that flag. A change made
 * elsewhere, such as the stop when log files are shown, therefore updates the button too.
 */
#include "logger_widgets/LogViewerToolBar.h"

#include "logger_widgets/LogViewerWidget.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QHBoxLayout>

LogViewerToolBar::LogViewerToolBar(LogViewerWidget *viewer)
    : QWidget(viewer)
    , m_viewer(viewer)
    , m_startStopButton(new MButton(this))
    , m_clearButton(new MButton(Glyphs::broom(), this))
    , m_logFilesButton(new MButton(Glyphs::log(), this))
    , m_crashReportsButton(new MButton(Glyphs::crashReport(), this))
    , m_copyButton(new MButton(Glyphs::copyText(), this))
{
    m_clearButton->setToolTip(TrCommon::clear());
    m_logFilesButton->setToolTip(QStringLiteral("Log Files"));
    m_crashReportsButton->setToolTip(QStringLiteral("Crash Reports"));
    m_copyButton->setToolTip(QStringLiteral("Copy as text"));
    // Finds the buttons as children of this widget, so a button must be created before this loop
    // to get the style.
    for (MButton *button : findChildren<MButton *>())
        button->setStyle(MButtonStyleLight::global());

    connect(viewer, &LogViewerWidget::isRunningChanged, this, &LogViewerToolBar::adjustControls);
    connect(m_startStopButton, &MButton::clicked, viewer, [viewer] { viewer->setRunning(!viewer->isRunning()); });
    connect(m_clearButton, &MButton::clicked, viewer, &LogViewerWidget::clear);
    connect(m_logFilesButton, &MButton::clicked, viewer, &LogViewerWidget::showLogFiles);
    connect(m_crashReportsButton, &MButton::clicked, viewer, &LogViewerWidget::showCrashReports);
    connect(m_copyButton, &MButton::clicked, viewer, &LogViewerWidget::copy);

    auto *layout = new QHBoxLayout(this);
    const DpiInfo dpi(this);
    const int margin = dpi.dipToLogicalX(2);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(dpi.dipToLogicalX(4));
    layout->addWidget(m_startStopButton);
    layout->addWidget(m_clearButton);
    layout->addWidget(m_logFilesButton);
    layout->addWidget(m_crashReportsButton);
    layout->addWidget(m_copyButton);
    layout->addStretch();

    // The viewer creates the tool bar while its own flag is still false, so this shows the start
    // icon until the viewer sets itself running.
    adjustControls();
}

void LogViewerToolBar::adjustControls()
{
    const bool running = m_viewer->isRunning();
    // Icon and tooltip tell what a click will do, not the present state.
    m_startStopButton->setIcon(running ? Glyphs::circlePause() : Glyphs::circleStart());
    m_startStopButton->setToolTip(running ? TrCommon::stop() : TrCommon::start());
}
