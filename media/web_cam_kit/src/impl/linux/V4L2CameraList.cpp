/*
 * Finds cameras by listing a sysfs directory and reading the "name" file of each entry, without
 * opening the device nodes. An entry whose name is unreadable or empty is logged and skipped, so
 * one bad entry does not hide the others. The order is that of the directory, unsorted.
 */
#include "impl/linux/V4L2CameraList.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace web_cam_kit_impl {

namespace {
// Guards customRoot. The getter returns a copy, so a scan keeps its root even if another thread
// changes it meanwhile.
QMutex rootMutex;
QString customRoot;
} // namespace

QString V4L2CameraList::sysfsRoot()
{
    QMutexLocker locker(&rootMutex);
    return customRoot.isEmpty() ? QStringLiteral("/sys/class/video4linux") : customRoot;
}

void V4L2CameraList::setSysfsRoot(const QString &root)
{
    QMutexLocker locker(&rootMutex);
    customRoot = root;
}

MediaDeviceInfoList V4L2CameraList::availableCameras()
{
    MediaDeviceInfoList cameras;
    const QDir root(sysfsRoot());
    const QFileInfoList entries = root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        // The entry "video0" becomes the id "/dev/video0", the path that V4L2CameraServant opens.
        const QString deviceId = QStringLiteral("/dev/") + entry.fileName();
        QFile nameFile(entry.absoluteFilePath() + QStringLiteral("/name"));
        if (!nameFile.open(QIODevice::ReadOnly)) {
            qCritical().noquote() << "Failed to open Camera device, devname: " + deviceId;
            continue;
        }
        const QString name = QString::fromUtf8(nameFile.readLine().trimmed());
        if (name.isEmpty()) {
            qCritical().noquote() << "Failed to read Camera name, devname: " + deviceId;
            continue;
        }
        cameras.append(MediaDeviceInfo(deviceId, name));
    }
    return cameras;
}

} // namespace web_cam_kit_impl
