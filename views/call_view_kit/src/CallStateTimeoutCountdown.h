#pragma once

#include <QWidget>

class ViewContext;

// A thin bar that shrinks towards the left edge as the time of the user's call state in
// the room runs out.
class CallStateTimeoutCountdown : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RepaintIntervalMs = 50;

    CallStateTimeoutCountdown(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
};
