#pragma once

#include <QEvent>
#include <QObject>
#include <QSet>

// Watches chosen event types of another object; a directly connected receiver of
// eventReceived may stop an event by setting *isStopBeingHandled to true.
class EventWatcher : public QObject
{
    Q_OBJECT

public:
    EventWatcher(QObject *watched, const QSet<QEvent::Type> &types, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void eventReceived(QEvent *event, bool *isStopBeingHandled);

private:
    QObject *m_watched;
    QSet<QEvent::Type> m_types;
};
