#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class GreenTimer;
class QLabel;
class QProgressBar;
class ViewContext;

// Marks the unread messages of a set of rooms as read, one room a tenth of a second
// apart (largest id first), showing its progress, and closes after the last room. One
// per profile: rooms confirmed while it runs join its set.
class MarkTextMessagesAsReadProgressDialog : public QWidget
{
    Q_OBJECT

public:
    static void popup(const FlatSet<long long> &roomIds, ViewContext *viewContext);

    MarkTextMessagesAsReadProgressDialog(const FlatSet<long long> &roomIds, ViewContext *viewContext);

    const FlatSet<long long> &roomIds() const { return m_roomIds; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *label() const { return m_label; }
    // Rooms not yet reached or already marked are not added twice; false once the
    // dialog has finished.
    bool addRoomIds(const FlatSet<long long> &roomIds);

    QSize sizeHint() const override;

    static constexpr int StepIntervalMs = 100;

public slots:
    void processNextRoom();

protected:
    void showEvent(QShowEvent *event) override;

private:
    FlatSet<long long> m_roomIds;
    FlatSet<long long> m_markedRoomIds;
    ViewContext *m_viewContext;
    QLabel *m_label;
    QProgressBar *m_progressBar;
    GreenTimer *m_timer;
    bool m_isFinished = false;
};
