/*
 * Gives a device its text for display and for logs, with a translated phrase in place of the name
 * for the default device.
 */
#include "misc/MediaDeviceInfo.h"

#include "internationalization/Tr.h"

MediaDeviceInfo::MediaDeviceInfo(const QString &id, const QString &name)
    : m_id(id)
    , m_name(name)
{
}

QString MediaDeviceInfo::displayName() const
{
    // A device with an id but no name is not the default, so its empty name is returned.
    if (!isDefault())
        return m_name;
    // The table is built once, on the first call for a default device; text() is asked on every
    // such call.
    static const Tr m({
        {Tr::German, QString::fromUtf8("Systemeinstellung verwenden")},
        {Tr::English, QString::fromUtf8("Use System Setting")},
        {Tr::Spanish, QString::fromUtf8("Usar la configuración del sistema")},
        {Tr::French, QString::fromUtf8("Utiliser le paramètre système")},
        {Tr::Hungarian, QString::fromUtf8("Rendszerbeállítás használata")},
        {Tr::Russian, QString::fromUtf8("Использовать системную настройку")},
        {Tr::Turkish, QString::fromUtf8("Sistem ayarını kullan")},
        {Tr::Ukrainian, QString::fromUtf8("Використовувати системне налаштування")},
        {Tr::Chinese, QString::fromUtf8("使用系统设置")},
    });
    return m.text();
}

QString MediaDeviceInfo::toString() const
{
    return QStringLiteral("MediaDeviceInfo[m_id=") + m_id + QStringLiteral(", m_name=") + m_name
        + QStringLiteral(", m_displayName=") + displayName() + QLatin1Char(']');
}
