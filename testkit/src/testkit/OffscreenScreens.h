#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>

namespace testkit {

// Writes an offscreen platform configuration of side-by-side screens of 800 x 600 logical
// pixels at 96 DPI, one per entry of `devicePixelRatios` at that ratio (a window moved from
// one to the next changes its ratio), into `path`, and returns the QT_QPA_PLATFORM value
// that loads it. Set it before the application object.
inline QByteArray writeOffscreenScreens(const QString &path, const QList<double> &devicePixelRatios)
{
    QJsonArray screens;
    for (int i = 0; i < devicePixelRatios.size(); ++i) {
        const double devicePixelRatio = devicePixelRatios.at(i);
        screens.append(QJsonObject{
            {"name", QStringLiteral("screen%1").arg(i)},
            {"x", 800 * i},
            {"y", 0},
            {"width", 800},
            {"height", 600},
            {"logicalDpi", 96},
            {"logicalBaseDpi", 96},
            {"dpr", devicePixelRatio},
        });
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "offscreen";
    file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
    return "offscreen:configfile=" + path.toUtf8();
}

// `screenCount` such screens, all of the given ratio.
inline QByteArray writeOffscreenScreens(const QString &path, double devicePixelRatio, int screenCount)
{
    return writeOffscreenScreens(path, QList<double>(screenCount, devicePixelRatio));
}

// One screen of a mixed offscreen configuration: logical geometry, DPI and ratio.
struct OffscreenScreen
{
    QRect geometry;
    int logicalDpi = 96;
    double devicePixelRatio = 1.0;
};

// Like the function above, for screens that differ; the first one is the primary.
inline QByteArray writeOffscreenScreens(const QString &path, const QList<OffscreenScreen> &list)
{
    QJsonArray screens;
    for (int i = 0; i < list.size(); ++i) {
        const OffscreenScreen &s = list[i];
        screens.append(QJsonObject{
            {"name", QStringLiteral("screen%1").arg(i)},
            {"x", s.geometry.x()},
            {"y", s.geometry.y()},
            {"width", s.geometry.width()},
            {"height", s.geometry.height()},
            {"logicalDpi", s.logicalDpi},
            {"logicalBaseDpi", 96},
            {"dpr", s.devicePixelRatio},
        });
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "offscreen";
    file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
    return "offscreen:configfile=" + path.toUtf8();
}

} // namespace testkit
