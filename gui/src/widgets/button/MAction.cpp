/*
 * Keeps an action's QIcon in step with its SVG source and the palette, and offers static helpers
 * that accept any QAction. Those helpers fall back to neutral answers for plain actions, so
 * buttons and menus need not know which kind they hold.
 */
#include "widgets/button/MAction.h"

#include "palette/MPalette.h"

#include <cmath>

MAction::MAction(const SvgIcon &icon, const QString &text, QObject *parent)
    : QAction(text, parent)
{
    setSvgIcon(icon);
    connect(MPalette::instance(this), &MPalette::changed, this, &MAction::applySvgIcon);
}

MAction::MAction(const QString &text, QObject *parent)
    : MAction(SvgIcon(), text, parent)
{
}

MAction::MAction(const SvgIcon &icon, QObject *parent)
    : MAction(icon, QString(), parent)
{
}

MAction::MAction(QObject *parent)
    : MAction(SvgIcon(), QString(), parent)
{
}

void MAction::setSvgIcon(const SvgIcon &icon)
{
    if (icon == m_svgIcon)
        return;
    m_svgIcon = icon;
    applySvgIcon();
}

void MAction::applySvgIcon()
{
    // The QIcon is produced for the current palette, so it must be rebuilt on each palette change
    // even though the SVG is the same.
    setIcon(m_svgIcon.toIcon(MPalette::instance(this)));
}

void MAction::setDestructive(bool destructive)
{
    if (m_destructive == destructive)
        return;
    m_destructive = destructive;
    // QAction knows nothing of this flag, so its change signal has to be raised by hand for
    // listeners such as MButton to redraw.
    emit changed();
}

bool MAction::isDestructive(const QAction *action)
{
    auto *m = qobject_cast<const MAction *>(action);
    return m && m->isDestructive();
}

const SvgIcon &MAction::svgIcon(const QAction *action)
{
    // The function returns a reference, so the fallback has to outlive the call.
    static const SvgIcon nullIcon;
    auto *m = qobject_cast<const MAction *>(action);
    return m ? m->svgIcon() : nullIcon;
}

QImage MAction::createIconImage(const QAction *action, const QSize &size, double devicePixelRatio)
{
    if (!action)
        return QImage();
    const QSize pixelSize(static_cast<int>(std::round(size.width() * devicePixelRatio)),
                          static_cast<int>(std::round(size.height() * devicePixelRatio)));
    QImage image;
    const SvgIcon &icon = svgIcon(action);
    if (icon.isNull()) {
        const QPixmap pixmap = action->icon().pixmap(pixelSize, QIcon::Normal, QIcon::Off);
        // QIcon may return a pixmap smaller than requested, so it is stretched to the exact size:
        // 16 by 16 at ratio 1.25 must give 20 by 20 pixels.
        if (!pixmap.isNull())
            image = pixmap.toImage().scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        image = icon.toImage(pixelSize, Qt::IgnoreAspectRatio);
    }
    if (!image.isNull())
        image.setDevicePixelRatio(devicePixelRatio);
    return image;
}
