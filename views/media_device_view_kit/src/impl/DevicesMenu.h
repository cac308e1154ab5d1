#pragma once

#include "misc/MediaDeviceInfoList.h"
#include "widgets/mmenu/MMenu.h"

#include <functional>

namespace media_device_view_kit_impl {

// A menu of the devices of one watcher, rebuilt while open on every change of its list
// or current device; a chosen row becomes the watcher's preferred device.
class DevicesMenu : public MMenu
{
    Q_OBJECT

public:
    struct Source
    {
        std::function<QString()> title;
        std::function<MediaDeviceInfoList()> devices;
        std::function<MediaDeviceInfo()> current;
        std::function<void(const MediaDeviceInfo &)> setPreferred;
    };

    DevicesMenu(const Source &source, QWidget *parent);

    void rebuild();

protected:
    // The watcher's list and current-device signals, which rebuild the menu.
    void followChanges(const QMetaObject::Connection &listChanged, const QMetaObject::Connection &currentChanged);

private:
    void onTriggered(QAction *action);

    Source m_source;
    QList<QAction *> m_actions;
    QMetaObject::Connection m_listChanged;
    QMetaObject::Connection m_currentChanged;
};

} // namespace media_device_view_kit_impl
