#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class MLabel;
#include "widgets/mmenu/MMenu.h"

namespace media_device_view_kit_impl {

// The device in use on a clickable bar; a click opens the menu of the devices. While the
// system offers no device of the kind, a notice under it says so.
class DevicesBar : public QWidget
{
    Q_OBJECT

public:
    // An empty notice text shows no notice.
    DevicesBar(const std::function<MediaDeviceInfo()> &current, const std::function<MMenu *(QWidget *)> &createMenu,
               const std::function<bool()> &hasDevices, const QString &noDevicesText, QWidget *parent);

    MLabel *deviceLabel() const { return m_deviceLabel; }
    MLabel *noDevicesLabel() const { return m_noDevicesLabel; }
    MMenu *menu() const { return m_menu; }

    void refresh();
    void openMenu();

private:
    std::function<MediaDeviceInfo()> m_current;
    std::function<MMenu *(QWidget *)> m_createMenu;
    std::function<bool()> m_hasDevices;
    MLabel *m_arrowLabel;
    MLabel *m_deviceLabel;
    MLabel *m_noDevicesLabel;
    QPointer<MMenu> m_menu;
};

} // namespace media_device_view_kit_impl
