#pragma once

#include <QWidget>

class GreenTimer;
class ViewContext;

// A faint level bar of a user's microphone while the user streams intercom audio into the
// room; the level falls to zero half a second after the last report.
class UserTalkingIndicatorWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LevelTimeoutMs = 500;

    UserTalkingIndicatorWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    double signalLevel() const { return m_signalLevel; }
    // Whether the user streams audio into the room, which the bar is shown for.
    bool isTalkingToRoom() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onFarEndMicrophoneSignalLevelChanged(qint64 userId, double level);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
    double m_signalLevel = 0;
    GreenTimer *m_timer;
};
