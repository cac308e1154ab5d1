/*
 * Keeps a ready icon and redraws it when the summary, the general settings or the blink phase
 * change. Each of these triggers first decides whether the timer has to run and then asks for a
 * refresh, which waits for the event loop, so that several changes in a row cost one drawing and
 * one signal. The drawing works on a State value copied from the summary and the settings. The
 * counter ties both halves together: the timer raises it, and whether it is odd or even picks what
 * is drawn.
 */
#include "SystemTrayIconDrawer.h"

#include "TraySummary.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "color/HslFilter.h"
#include "config_sections/GeneralConfig.h"
#include "drawers/TagDrawer.h"
#include "time_util/GreenTimer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

const QColor TalkTint(255, 128, 128, 128);
const QColor UnreadBackground(235, 109, 0);
const QColor UnreadStroke(0, 0, 0, 32);
constexpr int DotSize = 10;

} // namespace

SystemTrayIconDrawer::SystemTrayIconDrawer(TraySummary *summary, const QImage &baseImage, QObject *parent)
    : QObject(parent)
    , m_summary(summary)
    , m_baseImage(baseImage)
    , m_animationTimer(new GreenTimer(this))
{
    // Drawn directly and not through refreshIcon, so icon() is filled when the constructor returns
    // and no signal is sent for it.
    m_icon = drawIcon();
    m_animationTimer->setInterval(AnimationIntervalMs);
    connect(m_animationTimer, &GreenTimer::timeout, this, &SystemTrayIconDrawer::onAnimatorTimerTick);
    startOrStopAnimationTimer();
    connect(m_summary, &TraySummary::updated, this, &SystemTrayIconDrawer::onSummaryUpdated);
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &SystemTrayIconDrawer::onConfigUpdated);
}

bool SystemTrayIconDrawer::isAnimationTimerActive() const
{
    return m_animationTimer->isActive();
}

bool SystemTrayIconDrawer::isAnimationRequired() const
{
    const GeneralConfig &general = GeneralConfig::getFrom(ApplicationConfig::global());
    // Unread messages need the timer only when blinking is switched on; talking needs it whatever
    // the setting says.
    if (m_summary->unreadTextMessagesCount() > 0 && general.m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon)
        return true;
    return m_summary->isTalkToAnyRoomEnabled();
}

// Can be called at any time: a timer that is already running is left alone, so frequent updates
// neither restart the interval nor disturb the phase.
void SystemTrayIconDrawer::startOrStopAnimationTimer()
{
    if (!isAnimationRequired()) {
        // Zero is an even phase, the one that shows the count, so a blink that ends never leaves
        // the tag hidden.
        m_animationCounter = 0;
        m_animationTimer->stop();
    } else if (!m_animationTimer->isActive()) {
        m_animationCounter = 0;
        m_animationTimer->start();
    }
}

void SystemTrayIconDrawer::onAnimatorTimerTick()
{
    // Raised before the check, so a tick that finds no more need for blinking ends with 0 and not
    // 1.
    ++m_animationCounter;
    startOrStopAnimationTimer();
    refreshIcon();
}

void SystemTrayIconDrawer::onSummaryUpdated()
{
    startOrStopAnimationTimer();
    refreshIcon();
}

void SystemTrayIconDrawer::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    if (!event.newConfigSections().findConfigSectionByClassName(GeneralConfig::ClassName))
        return;
    startOrStopAnimationTimer();
    refreshIcon();
}

void SystemTrayIconDrawer::refreshIcon()
{
    if (m_isRefreshPending)
        return;
    m_isRefreshPending = true;
    // With this as context, the call is dropped if the drawer is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the signal, so a slot that asks for another refresh gets one.
        m_isRefreshPending = false;
        m_icon = drawIcon();
        emit iconUpdated();
    });
}

SystemTrayIconDrawer::State SystemTrayIconDrawer::currentState() const
{
    State state;
    state.isOneOrMoreNetworksOnline = m_summary->isOneOrMoreNetworksOnline();
    state.isAllNetworksOnline = m_summary->isAllNetworksOnline();
    state.isTalkToAnyRoomEnabled = m_summary->isTalkToAnyRoomEnabled();
    state.unreadCount = m_summary->unreadTextMessagesCount();
    state.isShowUnreadCount =
        GeneralConfig::getFrom(ApplicationConfig::global()).m_isShowNumberOfUnreadMessagesOnSystemTrayIcon;
    state.animationCounter = m_animationCounter;
    return state;
}

QIcon SystemTrayIconDrawer::drawIcon() const
{
    const QImage image = drawExtras(m_baseImage, currentState()).convertToFormat(QImage::Format_ARGB32);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
    return icon;
}

QImage SystemTrayIconDrawer::drawExtras(const QImage &baseImage, const State &state)
{
    QImage image = baseImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!state.isOneOrMoreNetworksOnline) {
        const HslFilter grey(0, -100, 0, QColor());
        // The filter works on colours that are not scaled by their alpha, in a format where one
        // pixel is one quint32.
        QImage plain = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < plain.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(plain.scanLine(y));
            for (int x = 0; x < plain.width(); ++x)
                grey.apply(&line[x]);
        }
        image = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else if (!state.isAllNetworksOnline) {
        // The painter ends with this branch, before the functions below open their own on the same
        // image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(Qt::gray));
        painter.setPen(QColor(Qt::gray));
        painter.drawEllipse(QRect(0, 0, DotSize, DotSize));
    }
    // Talking with 3 unread messages gives the tint without the tag at counter 1, and the tag
    // without the tint at counter 2.
    if (state.animationCounter % 2 == 1) {
        if (state.isTalkToAnyRoomEnabled)
            drawTalkToRoomIcon(&image);
    } else if (state.isShowUnreadCount && state.unreadCount > 0) {
        drawUnreadTextMessageCount(state.unreadCount, &image);
    }
    return image;
}

void SystemTrayIconDrawer::drawTalkToRoomIcon(QImage *image)
{
    QPainter painter(image);
    // SourceAtop keeps the alpha of the image, so transparent parts around the logo stay
    // transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(image->rect(), TalkTint);
}

void SystemTrayIconDrawer::drawUnreadTextMessageCount(int count, QImage *image)
{
    if (count <= 0)
        return;
    const int h = image->height();
    QFont font = QGuiApplication::font();
    // Sizes follow the image height: 32 pixels give a 24 pixel font and a margin of 2, rounded
    // from 1.6.
    font.setPixelSize(int(std::lround(h * 0.75)));
    font.setWeight(QFont::Bold);
    TagDrawer drawer;
    drawer.setFont(font);
    drawer.setHeight(h);
    drawer.setMaxWidth(image->width());
    drawer.setMarginSize(int(std::lround(h * 0.05)));
    drawer.setShadowSize(0);
    drawer.setStrokeSize(1);
    drawer.m_bgColor = UnreadBackground;
    drawer.m_strokeColor = UnreadStroke;
    drawer.setTextColor(Qt::white);
    drawer.setText(QString::number(count));
    QImage tag = drawer.toImage();
    // Without the same ratio, a tag on an image of ratio 2 would be painted at twice its size.
    tag.setDevicePixelRatio(image->devicePixelRatio());
    QPainter painter(image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.drawImage(QPoint(0, 0), tag);
}
