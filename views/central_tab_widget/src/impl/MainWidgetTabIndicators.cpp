/*
 * Keeps a ready-made image of a profile's unread tag and presence for its tab. A change of either
 * indicator reaches onUpdated(), which redraws the cached image and then emits updated(), so that
 * whoever shows it can repaint. The drawing is done in device pixels, and the pixel ratio is set
 * on the result at the end.
 */
#include "impl/MainWidgetTabIndicators.h"

#include "MainWidget.h"
#include "UnreadTextMessagesCountIndicator.h"
#include "UserPresenceIndicator.h"
#include "ViewContext.h"

#include <QPainter>

#include <cmath>

namespace central_tab_widget_impl {

namespace {
// Links the constructor to instance(): the lookup finds the existing child by this name, so
// without it each call would create another object.
const char ObjectName[] = "MainWidgetTabIndicators";
constexpr int IndicatorDip = 10;
} // namespace

MainWidgetTabIndicators *MainWidgetTabIndicators::instance(MainWidget *mainWidget)
{
    if (auto *existing = mainWidget->findChild<MainWidgetTabIndicators *>(QString::fromLatin1(ObjectName)))
        return existing;
    return new MainWidgetTabIndicators(mainWidget);
}

MainWidgetTabIndicators::MainWidgetTabIndicators(MainWidget *mainWidget)
    : QObject(mainWidget)
    , m_mainWidget(mainWidget)
    , m_presenceIndicator(UserPresenceIndicator::createForMyUser(mainWidget->viewContext()->model(), this))
    , m_unreadIndicator(new text_message_view_kit::UnreadTextMessagesCountIndicator(mainWidget->viewContext()->model(), this))
{
    setObjectName(QString::fromLatin1(ObjectName));
    m_unreadIndicator->setStrokeSize(0);
    m_unreadIndicator->setShadowSize(0);
    connect(m_presenceIndicator, &AbstractIndicator::changed, this, &MainWidgetTabIndicators::onUpdated);
    connect(m_unreadIndicator, &text_message_view_kit::UnreadTextMessagesCountIndicator::changed, this,
            &MainWidgetTabIndicators::onUpdated);
    // The signals report only later changes, so the first image is drawn here.
    m_image = drawImage(DpiInfo(m_mainWidget));
}

void MainWidgetTabIndicators::onUpdated()
{
    // The new image is stored before the signal, so a receiver that calls image() gets the current
    // one.
    m_image = drawImage(DpiInfo(m_mainWidget));
    emit updated();
}

QImage MainWidgetTabIndicators::drawImage(const DpiInfo &dpiInfo) const
{
    const double ratio = dpiInfo.m_devicePixelRatio;
    // Size of one half in device pixels: if 10 dip are 10 logical pixels and the ratio is 1.5, w
    // and h are 15 and the whole image is 30 by 15.
    const int w = int(std::round(dpiInfo.dipToLogicalX(double(IndicatorDip)) * ratio));
    const int h = int(std::round(dpiInfo.dipToLogicalY(double(IndicatorDip)) * ratio));

    QImage image(2 * w, h, QImage::Format_ARGB32);
    image.fill(0);
    QPainter painter(&image);
    const QImage &unread = m_unreadIndicator->image();
    // A null image leaves the left half transparent; the presence keeps its place on the right.
    if (!unread.isNull())
        painter.drawImage(0, 0, unread.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    QImage presence(w, h, QImage::Format_ARGB32_Premultiplied);
    if (presence.isNull()) {
        qWarning().noquote() << "img.isNull()";
    } else {
        presence.fill(Qt::transparent);
        // The indicator draws with the real ratio set, so it sees a 10 by 10 logical area. The
        // ratio goes back to 1 before the copy, because the painter would otherwise shrink the 15
        // pixels to 10 on the target, whose ratio is still 1.
        presence.setDevicePixelRatio(ratio);
        m_presenceIndicator->draw(&presence);
        presence.setDevicePixelRatio(1.0);
        painter.drawImage(w, 0, presence);
    }
    painter.end();
    // Set after painting, so that the coordinates above are device pixels; 30 by 15 pixels now
    // count as 20 by 10 logical ones.
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace central_tab_widget_impl
