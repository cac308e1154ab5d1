#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>

class DpiInfo;
class MPalette;

// An icon as an SVG document. Renders into images of any size, or into a QIcon that
// renders on demand at the target's pixel ratio and tints monochrome artwork from a
// palette by icon mode. Copies share the bytes.
class SvgIcon
{
public:
    SvgIcon() = default;

    // The null icon when the bytes are not a valid document.
    static SvgIcon fromData(const QByteArray &data);
    // A file on disk or a Qt resource (":/..."); the null icon when unreadable or invalid.
    static SvgIcon fromFile(const QString &path);
    // Replaces the document; false, keeping the old one, when the file gives none.
    bool load(const QString &path);

    bool isNull() const { return m_data.isEmpty(); }
    const QByteArray &data() const { return m_data; }

    bool operator==(const SvgIcon &other) const { return m_data == other.m_data; }
    bool operator!=(const SvgIcon &other) const { return !(*this == other); }

    // A transparent premultiplied image of the pixel size with the document drawn in it.
    QImage toImage(const QSize &pixelSize, Qt::AspectRatioMode mode = Qt::KeepAspectRatio) const;
    // The same for a size in dip on a device: rendered at device pixels and tagged with
    // the device pixel ratio.
    QImage toImage(const QSizeF &dipSize, const DpiInfo &dpiInfo, Qt::AspectRatioMode mode = Qt::KeepAspectRatio) const;
    // A QIcon tinted from the palette, or from the application's palette when null.
    QIcon toIcon(MPalette *palette = nullptr) const;

private:
    QByteArray m_data;
};
