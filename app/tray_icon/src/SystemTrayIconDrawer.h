#pragma once

#include <QIcon>
#include <QImage>
#include <QObject>

class ConfigUpdatedEvent;
class GreenTimer;
class TraySummary;

// Draws the tray icon from the summary: greyed with no profile online, a grey dot with
// some, the red tint while talking (blinking) and the unread count as an orange tag
// (blinking when asked).
class SystemTrayIconDrawer : public QObject
{
    Q_OBJECT

public:
    static constexpr int AnimationIntervalMs = 500;

    // What one picture shows.
    struct State
    {
        bool isOneOrMoreNetworksOnline = false;
        bool isAllNetworksOnline = false;
        bool isTalkToAnyRoomEnabled = false;
        int unreadCount = 0;
        bool isShowUnreadCount = true;
        int animationCounter = 0;
    };

    SystemTrayIconDrawer(TraySummary *summary, const QImage &baseImage, QObject *parent);

    const QIcon &icon() const { return m_icon; }
    int animationCounter() const { return m_animationCounter; }
    bool isAnimationTimerActive() const;

    bool isAnimationRequired() const;
    QIcon drawIcon() const;
    State currentState() const;

    static QImage drawExtras(const QImage &baseImage, const State &state);
    static void drawTalkToRoomIcon(QImage *image);
    static void drawUnreadTextMessageCount(int count, QImage *image);

signals:
    void iconUpdated();

public slots:
    void refreshIcon();

private slots:
    void onAnimatorTimerTick();
    void onConfigUpdated(const ConfigUpdatedEvent &event);
    void onSummaryUpdated();

private:
    void startOrStopAnimationTimer();

    TraySummary *m_summary;
    QImage m_baseImage;
    GreenTimer *m_animationTimer;
    QIcon m_icon;
    int m_animationCounter = 0;
    bool m_isRefreshPending = false;
};
