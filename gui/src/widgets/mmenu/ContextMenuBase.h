#pragma once

#include <QMenu>
#include <QPoint>

// A native Qt menu that deletes itself when it closes and pops up on the next
// event-loop turn rather than at once.
class ContextMenuBase : public QMenu
{
    Q_OBJECT

public:
    explicit ContextMenuBase(QWidget *parent = nullptr);

public slots:
    // At the cursor's position at the time of the call.
    void popup();
    void popup(const QPoint &globalPos);
    void popupByTimer();

private:
    QPoint m_popupPos;
};
