/*
 * Shows short notices as child widgets of a window, which therefore owns them. A toast paints its
 * picture once, on construction, and afterwards just draws it with a falling opacity: a
 * single-shot timer ends the waiting time and a repeating one drives the fade. Positions are not
 * its own concern; the constructor makes sure that the window has a ToastArranger, whose timer
 * finds the toasts among the window's children and moves them.
 */
#include "widgets/toast/Toast.h"

#include "dpi/DpiInfo.h"
#include "image/ImageUtil.h"
#include "palette/MPalette.h"
#include "time_util/GreenTimer.h"
#include "typography/FontUtil.h"
#include "widgets/window/WidgetUtil.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FadeIntervalMs = 20;
constexpr double FadeFactor = 0.95;
// Starting at 1.0, the opacity first drops below 0.02 at step 77 (0.95^77 is about 0.019), so a
// fade lasts about 1.5 s.
constexpr double FadeEndOpacity = 0.02;
constexpr int ArrangeIntervalMs = 10;
constexpr int ToastSpacingInDip = 10;

} // namespace

void Toast::popup(const QString &text, QObject *object, long long durationMs)
{
    if (QWidget *window = WidgetUtil::findWindow(object))
        new Toast(text, durationMs, window);
}

int Toast::nextToastId()
{
    // One counter for all windows: a higher id means a later toast, which is what arrange() sorts
    // by.
    static int counter = 0;
    return counter++;
}

Toast::Toast(const QString &text, long long durationMs, QWidget *window)
    : QWidget(window)
    , m_id(nextToastId())
    , m_window(window)
{
    m_image = createToastImage(text);
    ToastArranger::instance(window);
    auto *timer = new GreenTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(durationMs);
    connect(timer, &GreenTimer::timeout, this, [this, timer] {
        onTimeout();
        timer->deleteLater();
    });
    timer->start();
    show();
}

QImage Toast::createToastImage(const QString &text) const
{
    const double ratio = devicePixelRatioF();
    QFont textFont = font();
    // The text is rendered in physical pixels, hence the ratio in the font scale;
    // setDevicePixelRatio() below brings the picture back to logical size.
    FontUtil::scaleFontSize(ratio * 1.125, &textFont);
    const QImage textImage = ImageUtil::textLineToImage(text, textFont, Qt::white);
    const int tw = textImage.width();
    const int th = textImage.height();
    // Leaves one text height at each side and three quarters above and below. A text of 100 x 16
    // gives 132 x 40 with radius 20 and the text at (16, 12); at ratio 2, sizeHint() is 66 x 20.
    QImage image(tw + 2 * th, static_cast<int>(th * 2.5), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor &accent = MPalette::instance(this)->accent();
        painter.setBrush(accent);
        painter.setPen(accent);
        const int radius = image.height() / 2;
        painter.drawRoundedRect(image.rect(), radius, radius, Qt::AbsoluteSize);
        painter.drawImage((image.width() - tw) / 2, (image.height() - th) / 2, textImage);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

QSize Toast::sizeHint() const
{
    const double ratio = m_image.devicePixelRatio();
    return {static_cast<int>(std::lround(m_image.width() / ratio)),
            static_cast<int>(std::lround(m_image.height() / ratio))};
}

QSize Toast::minimumSizeHint() const
{
    return sizeHint();
}

void Toast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawImage(QPoint(0, 0), m_image);
}

void Toast::onTimeout()
{
    // A second call must not start another timer, which would double the speed of the fade.
    if (m_fadeTimer)
        return;
    m_fadeTimer = new QTimer(this);
    m_fadeTimer->setInterval(FadeIntervalMs);
    connect(m_fadeTimer, &QTimer::timeout, this, &Toast::decreaseOpacity);
    m_fadeTimer->start();
}

void Toast::decreaseOpacity()
{
    m_opacity *= FadeFactor;
    // The deletion waits for the event loop, so the repaint below still works on a live object.
    if (m_opacity < FadeEndOpacity)
        deleteLater();
    repaint();
}

ToastArranger *ToastArranger::instance(QWidget *window)
{
    // Looks at direct children, so an arranger belonging to a child window is not taken for this
    // one's.
    auto *found = window->findChild<ToastArranger *>(QString(), Qt::FindDirectChildrenOnly);
    return found ? found : new ToastArranger(window);
}

ToastArranger::ToastArranger(QWidget *window)
    : QObject(window)
{
    auto *timer = new QTimer(this);
    timer->setInterval(ArrangeIntervalMs);
    connect(timer, &QTimer::timeout, this, &ToastArranger::arrange);
    timer->start();
}

void ToastArranger::arrange()
{
    QObject *owner = parent();
    if (!owner || !owner->isWidgetType()) {
        qCritical() << "Parent widget expected";
        return;
    }
    auto *window = static_cast<QWidget *>(owner);
    QList<Toast *> toasts = window->findChildren<Toast *>();
    if (toasts.isEmpty()) {
        // Leaves the window before the delayed deletion, so that instance() can't find this
        // arranger any more and a toast shown in between gets a new one.
        setParent(nullptr);
        deleteLater();
        return;
    }
    std::sort(toasts.begin(), toasts.end(), [](const Toast *a, const Toast *b) { return a->id() < b->id(); });
    // The list is sorted by age, so the oldest go first: of 12 toasts, 2 are dropped. They leave
    // the list at once and don't count in the heights below.
    while (toasts.size() > MaxToasts)
        toasts.takeFirst()->deleteLater();

    const int s = DpiInfo(window).dipToLogicalY(ToastSpacingInDip);
    int total = 0;
    for (const Toast *toast : std::as_const(toasts))
        total += toast->sizeHint().height();
    total += s * (static_cast<int>(toasts.size()) - 1);
    // Top of the centred column: three toasts of height 20 with spacing 10 total 80, so in a
    // window of height 600 it starts at 260.
    int y = (window->height() - total) / 2;

    const Toast *previous = nullptr;
    for (Toast *toast : std::as_const(toasts)) {
        toast->raise();
        toast->resize(toast->sizeHint());
        const int x = (window->width() - toast->width()) / 2;
        const int present = toast->y();
        // A y of 0 marks a toast not placed yet. Placed ones move one pixel towards their target,
        // and the next target follows from where they actually are, which keeps the gaps even. In
        // a window of height 600 with spacing 10, one toast of height 20 rests at 290; when a
        // second arrives, the first aims for 275 and moves to 289, and the new one appears at 319.
        if (present != 0) {
            const int next = present < y ? present + 1 : (present > y ? present - 1 : present);
            toast->move(x, next);
            y = next + toast->height() + s;
        } else if (!previous) {
            toast->move(x, y);
            y += toast->height() + s;
        } else {
            toast->move(x, previous->y() + previous->height() + s);
        }
        previous = toast;
    }
}
