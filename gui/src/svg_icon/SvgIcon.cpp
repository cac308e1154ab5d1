#include "svg_icon/SvgIcon.h"

#include "dpi/DpiInfo.h"
#include "misc/FileUtil.h"
#include "svg_icon/impl/SvgIconEngine.h"

#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>

SvgIcon SvgIcon::fromData(const QByteArray &data)
{
    QSvgRenderer renderer(data);
    if (!renderer.isValid()) {
        qCritical() << "Invaid svg data";
        return SvgIcon();
    }
    SvgIcon icon;
    icon.m_data = data;
    return icon;
}

SvgIcon SvgIcon::fromFile(const QString &path)
{
    QByteArray data;
    if (!FileUtil::readAll(path, &data)) {
        qCritical().noquote() << "Cannot read svg file:" << path;
        return SvgIcon();
    }
    return fromData(data);
}

bool SvgIcon::load(const QString &path)
{
    const SvgIcon icon = fromFile(path);
    if (icon.isNull())
        return false;
    m_data = icon.m_data;
    return true;
}

QImage SvgIcon::toImage(const QSize &pixelSize, Qt::AspectRatioMode mode) const
{
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    QSvgRenderer renderer(m_data);
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(mode);
        renderer.render(&painter);
    } else {
        qCritical() << "Cannot render svg. Blank QImage will be returned.";
    }
    painter.end();
    return image;
}

QImage SvgIcon::toImage(const QSizeF &dipSize, const DpiInfo &dpiInfo, Qt::AspectRatioMode mode) const
{
    const QSizeF logical = dpiInfo.dipToLogical(dipSize);
    const double ratio = dpiInfo.m_devicePixelRatio;
    QImage image = toImage(QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)), mode);
    image.setDevicePixelRatio(ratio);
    return image;
}

QIcon SvgIcon::toIcon(MPalette *palette) const
{
    if (isNull())
        return QIcon();
    return QIcon(new SvgIconEngine(m_data, palette));
}
