/*
 * Draws a segmented level bar just below a target button and keeps it there as the button moves or
 * resizes. Levels from the voice engine and the zero sent by the decay timer enter through the
 * same slot, which stores the value, starts the timer and asks for a repaint. Buttons use the
 * static adjust function to tie the life of the bar to their checked state.
 */
#include "impl/SignalLevelOverlay.h"

#include "ViewContext.h"
#include "VoipHandler.h"
#include "drawers/SignalLevelBarDrawer.h"
#include "palette/MPalette.h"
#include "time_util/GreenTimer.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace intercom_view_kit_impl {

namespace {

constexpr int DecayMs = 500;
constexpr int SegmentCount = 7;

} // namespace

SignalLevelOverlay::SignalLevelOverlay(Source source, ViewContext *viewContext, QWidget *target)
    : QWidget(target->parentWidget())
    , m_target(target)
    , m_timer(new GreenTimer(this))
{
    target->installEventFilter(this);
    VoipHandler *voip = viewContext->voipHandler();
    // Without a voice engine the bar still appears and stays at 0.
    if (voip) {
        connect(voip,
                source == Source::NearEndMicrophone ? &VoipHandler::nearEndMicrophoneSignalLevelChanged
                                                    : &VoipHandler::nearEndSpeakerSignalLevelChanged,
                this, &SignalLevelOverlay::onSignalLevelChanged);
    }
    m_timer->setInterval(DecayMs);
    connect(m_timer, &GreenTimer::timeout, this, [this] { onSignalLevelChanged(0); });
    adjustGeometry();
    // A child widget made after its parent is shown stays hidden until show is called.
    show();
}

void SignalLevelOverlay::adjust(QPointer<SignalLevelOverlay> *overlay, Source source, ViewContext *viewContext,
                                QWidget *button, bool checked)
{
    // A repeated call with the same state changes nothing. Deleting the bar clears the caller's
    // QPointer, so the next check can create a new one.
    if (checked && overlay->isNull())
        *overlay = new SignalLevelOverlay(source, viewContext, button);
    else if (!checked && !overlay->isNull())
        delete overlay->data();
}

void SignalLevelOverlay::onSignalLevelChanged(double level)
{
    m_level = level;
    m_timer->start();
    update();
}

bool SignalLevelOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        adjustGeometry();
    // Returning false lets the target handle its own move and resize events.
    return false;
}

void SignalLevelOverlay::adjustGeometry()
{
    const QRect button = m_target->geometry();
    const int h = button.height();
    int top = int(std::lround(button.top() + 1.1 * h));
    const int g = int(std::lround(0.15 * h));
    const QWidget *parent = parentWidget();
    // Moves the bar up when it would stick out of the parent. A button of height 40 at top 0 gives
    // top 44 and g 6; in a parent of height 48 the bar goes to 42, over the button's lower edge.
    if (parent && top + g > parent->height())
        top = parent->height() - g;
    setGeometry(button.left(), top, button.width(), g);
}

void SignalLevelOverlay::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    SignalLevelBarDrawer drawer;
    drawer.setSignalLevel(m_level);
    // The bar is drawn in device pixels and then tagged with the ratio, so it fills the widget
    // without being scaled up.
    drawer.setImageSize(QSize(int(std::lround(width() * ratio)), int(std::lround(height() * ratio))));
    drawer.setNumberOfSegments(SegmentCount);
    drawer.setDarkTheme(MPalette::instance(this)->isDark());
    QImage image = drawer.draw();
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

} // namespace intercom_view_kit_impl
