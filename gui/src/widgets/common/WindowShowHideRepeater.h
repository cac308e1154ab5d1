#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Ties slave top-level windows to a master window: hiding the master (not minimizing
// it) hides the slaves; showing it again shows, raises and activates every window in
// the order the user last activated them, so the most recently used one ends on top.
class WindowShowHideRepeater : public QObject
{
    Q_OBJECT

public:
    // The master window's repeater, made on first request as the window's child.
    static WindowShowHideRepeater *instance(QWidget *masterWindow);

    explicit WindowShowHideRepeater(QWidget *masterWindow);

    void addSlaveWindow(QWidget *slaveWindow);

    // Master and slaves, least recently activated first.
    const QList<QWidget *> &windows() const { return m_windows; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void doShow();
    void onSlaveWindowDestroyed(QObject *object);

    QWidget *m_masterWindow;
    QList<QWidget *> m_windows;
    bool m_showPending = false;
};
