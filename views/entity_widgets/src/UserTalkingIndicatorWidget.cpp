/*
 * Draws the level of a user's microphone as a thin segmented bar. Levels arrive by the
 * VoipHandler's signal; a level for this user is stored, restarts the timer and schedules a
 * repaint. Whether the bar appears at all is decided in paintEvent, which asks the user pool each
 * time.
 */
#include "UserTalkingIndicatorWidget.h"

#include "Model.h"
#include "UserPool.h"
#include "ViewContext.h"
#include "VoipHandler.h"
#include "dpi/DpiInfo.h"
#include "drawers/SignalLevelBarDrawer.h"
#include "palette/MPalette.h"
#include "time_util/GreenTimer.h"

#include <QPainter>

UserTalkingIndicatorWidget::UserTalkingIndicatorWidget(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_timer(new GreenTimer(this))
{
    m_timer->setSingleShot(false);
    m_timer->setInterval(LevelTimeoutMs);
    // A timeout goes through the same slot as a real report, with level 0, and so restarts the
    // timer. Once a first report has come, a silent user's widget is therefore still repainted
    // about every 500 ms, and that is how a change of isTalkingToRoom shows without a new level.
    connect(m_timer, &GreenTimer::timeout, this, [this] { onFarEndMicrophoneSignalLevelChanged(m_userId, 0); });
    connect(m_viewContext->voipHandler(), &VoipHandler::farEndMicrophoneSignalLevelChanged, this,
            &UserTalkingIndicatorWidget::onFarEndMicrophoneSignalLevelChanged);
}

void UserTalkingIndicatorWidget::onFarEndMicrophoneSignalLevelChanged(qint64 userId, double level)
{
    // Reports for other users must not restart the timer, or they would keep this user's last
    // level standing.
    if (userId != m_userId)
        return;
    m_signalLevel = level;
    m_timer->start();
    update();
}

bool UserTalkingIndicatorWidget::isTalkingToRoom() const
{
    return m_viewContext->model()->userPool()->getOrCreateCUser(m_userId)->userIntercomSummary()
        .roomIdsToStreamAudioTo()
        .contains(m_roomId);
}

QSize UserTalkingIndicatorWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(32, 4);
}

QSize UserTalkingIndicatorWidget::minimumSizeHint() const
{
    return sizeHint();
}

void UserTalkingIndicatorWidget::paintEvent(QPaintEvent *)
{
    if (!isTalkingToRoom())
        return;
    const double ratio = devicePixelRatioF();
    SignalLevelBarDrawer drawer;
    drawer.setSignalLevel(m_signalLevel);
    // The image is drawn in device pixels and then marked with the ratio, so it covers the
    // widget's logical size. At a ratio of 1.5 a widget of 32 by 4 gets an image of 48 by 6
    // pixels.
    drawer.setImageSize(QSize(qRound(width() * ratio), qRound(height() * ratio)));
    drawer.setNumberOfSegments(10);
    drawer.setDarkTheme(MPalette::instance(this)->isDark());
    QImage bar = drawer.draw();
    bar.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.setOpacity(0.3);
    painter.drawImage(0, 0, bar);
}
