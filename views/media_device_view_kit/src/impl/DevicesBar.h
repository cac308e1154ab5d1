#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class MLabel;
#include "widgets/mmenu/MMenu.h"

namespace media_device_view_kit_impl {

// The device in use on a clickable bar; a click opens the menu of the devices.
class DevicesBar : public QWidget
{
    Q_OBJECT

public:
    DevicesBar(const std::function<MediaDeviceInfo()> &current, const std::function<MMenu *(QWidget *)> &createMenu,
               QWidget *parent);

    MLabel *deviceLabel() const { return m_deviceLabel; }
    MMenu *menu() const { return m_menu; }

    void refresh();
    void openMenu();

private:
    std::function<MediaDeviceInfo()> m_current;
    std::function<MMenu *(QWidget *)> m_createMenu;
    MLabel *m_arrowLabel;
    MLabel *m_deviceLabel;
    QPointer<MMenu> m_menu;
};

} // namespace media_device_view_kit_impl
