/*
 * Fills a menu with one checkable row per device, using the functions of its Source for the title,
 * the list, the current device and the choice. A subclass connects its watcher's signals to
 * rebuild, hands the connections to followChanges and calls rebuild once for the first rows.
 */
#include "impl/DevicesMenu.h"

#include <QAction>

namespace media_device_view_kit_impl {

DevicesMenu::DevicesMenu(const Source &source, QWidget *parent)
    : MMenu(parent)
    , m_source(source)
{
}

void DevicesMenu::followChanges(const QMetaObject::Connection &listChanged,
                                const QMetaObject::Connection &currentChanged)
{
    m_listChanged = listChanged;
    m_currentChanged = currentChanged;
}

void DevicesMenu::rebuild()
{
    clear();
    qDeleteAll(m_actions);
    m_actions.clear();
    addTitle(m_source.title());
    const MediaDeviceInfo current = m_source.current();
    for (const MediaDeviceInfo &device : m_source.devices()) {
        auto *action = new QAction(device.displayName(), this);
        action->setCheckable(true);
        // Only the id decides which row is checked; the name isn't compared.
        action->setChecked(device.id() == current.id());
        action->setProperty("deviceId", device.id());
        // The plain name is kept, not the display name, so that onTriggered can make a device
        // equal in id and name to the listed one.
        action->setProperty("deviceName", device.name());
        connect(action, &QAction::triggered, this, [this, action] { onTriggered(action); });
        m_actions.append(action);
        addAction(action);
    }
}

void DevicesMenu::onTriggered(QAction *action)
{
    // Must come before setPreferred. A watcher may emit its change signals from inside that call,
    // and rebuild would then delete the action whose triggered signal is still being delivered.
    disconnect(m_listChanged);
    disconnect(m_currentChanged);
    const MediaDeviceInfo device(action->property("deviceId").toString(), action->property("deviceName").toString());
    m_source.setPreferred(device);
}

} // namespace media_device_view_kit_impl
