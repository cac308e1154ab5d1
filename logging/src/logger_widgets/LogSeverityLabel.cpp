#include "logger_widgets/LogSeverityLabel.h"

#include "logger_widgets/impl/Msg.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>

using logger_widgets_impl::Msg;

LogSeverityLabel::LogSeverityLabel(QWidget *parent)
    : logger_widgets_impl::Label(parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont enlarged = font();
    enlarged.setPointSizeF(enlarged.pointSizeF() + 3);
    setFont(enlarged);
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

void LogSeverityLabel::mouseReleaseEvent(QMouseEvent *event)
{
    logger_widgets_impl::Label::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LogSeverityLabel::onClicked()
{
    auto *menu = new QMenu(this);
    auto *group = new QActionGroup(menu);
    for (const LogSeverity severity : LogSeverity::all()) {
        auto *action = new QAction(Msg::log_severity_helper(severity), menu);
        action->setData(severity.toInt());
        action->setCheckable(true);
        action->setChecked(severity == m_logSeverity);
        group->addAction(action);
        menu->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, &LogSeverityLabel::onActionTriggered);
    logger_widgets_impl::popupMenu(menu);
}

void LogSeverityLabel::onActionTriggered(QAction *action)
{
    setLogSeverity(LogSeverity::fromInt(action->data().toInt()));
}
