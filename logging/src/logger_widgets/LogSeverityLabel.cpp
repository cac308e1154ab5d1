/*
 * Keeps one severity and lets the user change it. A click opens a fresh menu with the current
 * severity checked, and a choice goes through setLogSeverity(), as a call from outside does, so
 * both refresh the text and emit changed() only on a real change.
 */
#include "logger_widgets/LogSeverityLabel.h"

#include "logger_widgets/impl/Msg.h"

#include "typography/FontUtil.h"
#include "widgets/mmenu/MMenu.h"

#include <QAction>
#include <QActionGroup>

using logger_widgets_impl::Msg;

LogSeverityLabel::LogSeverityLabel(QWidget *parent)
    : MLabel(parent)
{
    setClickable(true);
    FontUtil::stepFontSize(3, this);
    // Set directly, since setLogSeverity() returns early for the initial value.
    setText(Msg::log_severity_helper(m_logSeverity));
    connect(this, &LogSeverityLabel::clicked, this, &LogSeverityLabel::onClicked);
}

void LogSeverityLabel::setLogSeverity(LogSeverity severity)
{
    if (severity == m_logSeverity)
        return;
    m_logSeverity = severity;
    setText(Msg::log_severity_helper(severity));
    emit changed();
}

void LogSeverityLabel::onClicked()
{
    auto *menu = new MMenu(this);
    auto *group = new QActionGroup(menu);
    for (const LogSeverity severity : LogSeverity::all()) {
        auto *action = new QAction(Msg::log_severity_helper(severity), menu);
        // The action carries the severity as an integer, which onActionTriggered() turns back.
        action->setData(severity.toInt());
        action->setCheckable(true);
        action->setChecked(severity == m_logSeverity);
        group->addAction(action);
        menu->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, &LogSeverityLabel::onActionTriggered);
    menu->popup();
}

void LogSeverityLabel::onActionTriggered(QAction *action)
{
    setLogSeverity(LogSeverity::fromInt(action->data().toInt()));
}
