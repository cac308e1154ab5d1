/*
 * Emits dateChanged from a single-shot timer that rearms itself for the next local midnight, with
 * the delay worked out from the clock on every shot.
 */
#include "impl/DateChangeNotifier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace navigation_pane_impl {

DateChangeNotifier::DateChangeNotifier(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &DateChangeNotifier::onService);
    // Arms the first shot; nobody can be connected yet, so the signal it emits goes unheard.
    onService();
}

DateChangeNotifier *DateChangeNotifier::instance()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (auto *found = app->findChild<DateChangeNotifier *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new DateChangeNotifier(app);
}

void DateChangeNotifier::onService()
{
    emit dateChanged();
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime nextMidnight(now.date().addDays(1), QTime(0, 0));
    // At 23:59:58.500 this gives 1500 ms. A shot that comes early only arms the remainder.
    const qint64 ms = qMax<qint64>(0, now.msecsTo(nextMidnight));
    const int interval = int(qMin<qint64>(ms, std::numeric_limits<int>::max()));
    // As a single shot of that length would be: precise below 2 s, coarse from then on.
    m_timer->setTimerType(interval < 2000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_timer->start(interval);
}

} // namespace navigation_pane_impl
