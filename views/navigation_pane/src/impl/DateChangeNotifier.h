#pragma once

#include <QObject>

class QTimer;

namespace navigation_pane_impl {

// Signals every local midnight, so that times of today turn into dates. One per process,
// a child of the application object.
class DateChangeNotifier : public QObject
{
    Q_OBJECT

public:
    static DateChangeNotifier *instance();

    void onService();
    // Pending until the next local midnight.
    QTimer *timer() const { return m_timer; }

signals:
    void dateChanged();

private:
    explicit DateChangeNotifier(QObject *parent);

    QTimer *m_timer;
};

} // namespace navigation_pane_impl
