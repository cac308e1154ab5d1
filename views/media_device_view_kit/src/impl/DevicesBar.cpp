/*
 * Shows the device in use as a link-coloured label with an arrow, and opens a device menu on a
 * click. It knows nothing of watchers: the caller passes functions that give the current device,
 * create the menu and tell whether there are devices. The bar asks them again on each refresh or
 * click, and the owner has to call refresh when the device changes.
 */
#include "impl/DevicesBar.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/label/MLabel.h"
#include "widgets/mmenu/MMenu.h"

#include <QBoxLayout>

namespace media_device_view_kit_impl {

// The constructor ends with refresh, so the passed functions are called before it returns and
// whatever they capture must be ready by then. Without a notice text hasDevices is dropped, and
// refresh reads the empty function as "never show the notice".
DevicesBar::DevicesBar(const std::function<MediaDeviceInfo()> &current,
                       const std::function<MMenu *(QWidget *)> &createMenu, const std::function<bool()> &hasDevices,
                       const QString &noDevicesText, QWidget *parent)
    : QWidget(parent)
    , m_current(current)
    , m_createMenu(createMenu)
    , m_hasDevices(noDevicesText.isEmpty() ? std::function<bool()>() : hasDevices)
    , m_arrowLabel(new MLabel(QStringLiteral("\u25BC"), this))
    , m_deviceLabel(new MLabel(this))
    , m_noDevicesLabel(new MLabel(noDevicesText, this))
{
    // A long device name is cut short to the width of the bar; refresh puts the id in the tooltip.
    m_deviceLabel->setTextElidingEnabled(true);
    m_noDevicesLabel->setWordWrapEnabled(true);
    m_noDevicesLabel->hide();
    const DpiInfo dpi(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(dpi.dipToLogicalMargins(0, 4, 0, 4));
    column->setSpacing(dpi.dipToLogicalY(2));
    auto *layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalX(4));
    layout->addWidget(m_arrowLabel);
    layout->addWidget(m_deviceLabel);
    // The stretch takes the spare width, which keeps the arrow and the name together at the
    // leading edge.
    layout->addStretch(1);
    column->addLayout(layout);
    column->addWidget(m_noDevicesLabel);
    FontUtil::stepFontSize(2, QList<QWidget *>{m_arrowLabel, m_deviceLabel});
    // Colours set on the labels don't follow the palette by themselves, so this runs once now and
    // again on each palette change.
    auto adjustColors = [this] {
        const QColor link = MPalette::instance(this)->link();
        m_arrowLabel->setTextColor(link);
        m_deviceLabel->setTextColor(link);
        m_noDevicesLabel->setTextColor(MPalette::instance(this)->text(2));
    };
    connect(MPalette::instance(this), &MPalette::changed, this, adjustColors);
    adjustColors();

    setCursor(Qt::PointingHandCursor);
    // Watches the whole bar, so a click beside the labels is meant to open the menu as well.
    auto *clicks = new MouseClickWatcher(this);
    clicks->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    clicks->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(clicks, &MouseClickWatcher::mouseLeftButtonClicked, this, &DevicesBar::openMenu);
    refresh();
}

void DevicesBar::refresh()
{
    const MediaDeviceInfo device = m_current();
    m_deviceLabel->setText(device.displayName());
    m_deviceLabel->setToolTip(device.id());
    // Tests the function itself before calling it, since calling an empty std::function throws
    // std::bad_function_call.
    m_noDevicesLabel->setVisible(m_hasDevices && !m_hasDevices());
}

void DevicesBar::openMenu()
{
    // A new menu is made for each click, so it starts from the devices of that moment. m_menu is a
    // QPointer and turns null once the menu is destroyed.
    m_menu = m_createMenu(this);
    // The qualified name picks PopupBox's popup even if MMenu has a function of the same name.
    m_menu->PopupBox::popup();
}

} // namespace media_device_view_kit_impl
