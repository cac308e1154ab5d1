/*
 * Draws one category as an icon and reports clicks on it. A change of size renders the category's
 * first emoticon into m_baseImage, and a paint then draws that image as it is, or a faded copy
 * while the widget is inactive. A click inside the widget emits the category name; the active
 * state is left to the caller of setActive.
 */
#include "impl/EmoticonsCategoryWidget.h"

#include "EmoticonList.h"
#include "EmoticonRenderer.h"
#include "dpi/DpiInfo.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QPainter>

namespace emoticons_impl {

EmoticonsCategoryWidget::EmoticonsCategoryWidget(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // m_iconSizeInDip starts at 0, so this call counts as a change and builds the first image;
    // m_name must be set by then.
    setIconSizeInDip(24);
    auto *watcher = new MouseClickWatcher(this);
    watcher->setLeftMouseButtonClickOnPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &EmoticonsCategoryWidget::onClicked,
            Qt::DirectConnection);
}

QSize EmoticonsCategoryWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(m_iconSizeInDip);
}

QSize EmoticonsCategoryWidget::minimumSizeHint() const
{
    return sizeHint();
}

void EmoticonsCategoryWidget::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

void EmoticonsCategoryWidget::setIconSizeInDip(int size)
{
    if (size == m_iconSizeInDip)
        return;
    m_iconSizeInDip = size;
    rebuildBaseImage();
    update();
    updateGeometry();
}

void EmoticonsCategoryWidget::rebuildBaseImage()
{
    const QList<const Emoticon *> &emoticons = EmoticonList::instance()->emoticonsByCategory(m_name);
    if (emoticons.isEmpty()) {
        m_baseImage = QImage();
        return;
    }
    const int height = DpiInfo(this).dipToLogicalY(m_iconSizeInDip);
    // The fraction is cut off: 1.5 gives 1 and 2.0 gives 2, so a logical height of 24 is rendered
    // 48 pixels high at ratio 2.
    const int ratio = qMax(1, int(devicePixelRatioF()));
    m_baseImage = EmoticonRenderer::instance()->render(emoticons.first(), ratio * height);
    m_baseImage.setDevicePixelRatio(ratio);
}

void EmoticonsCategoryWidget::paintEvent(QPaintEvent *)
{
    if (m_baseImage.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_active) {
        painter.drawImage(QPoint(0, 0), m_baseImage);
        return;
    }
    QImage faded = m_baseImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter fade(&faded);
        // DestinationOut takes away opacity by the alpha of the brush: 144 of 255 leaves about 44%
        // of what each pixel had.
        fade.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        fade.fillRect(QRect(QPoint(0, 0), faded.size()), QColor(0, 0, 0, 144));
    }
    painter.drawImage(QPoint(0, 0), faded);
}

void EmoticonsCategoryWidget::onClicked(const MouseClickWatcherEvent &event)
{
    if (rect().contains(event.mouseLocalPosition))
        emit selected(m_name);
}

} // namespace emoticons_impl
