/*
 * Delivers events with Qt's own notify and times the paints among them, logging nanoseconds per
 * receiver class unless the class is excluded.
 */
#include "PaintEventLogger.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>

bool PaintEventLogger::notify(QApplication *application, QObject *receiver, QEvent *event)
{
    // The qualified call skips virtual dispatch; otherwise an override of notify that calls this
    // method would recurse without end.
    if (event->type() != QEvent::Paint)
        return application->QApplication::notify(receiver, event);
    QElapsedTimer timer;
    timer.start();
    const bool result = application->QApplication::notify(receiver, event);
    const qint64 nanoseconds = timer.nsecsElapsed();
    QString className = QString::fromLatin1(receiver->metaObject()->className());
    // Six characters go, so "class Foo" is logged and looked up as "Foo".
    if (className.startsWith(QLatin1String("class ")))
        className.remove(0, 6);
    if (!excludedClassNames().contains(className))
        qDebug().noquote() << className + QLatin1Char(':') << nanoseconds;
    return result;
}

const QSet<QString> &PaintEventLogger::excludedClassNames()
{
    static const QSet<QString> names{QStringLiteral("network_traffic_button_impl::NetworkTrafficWidget")};
    return names;
}
