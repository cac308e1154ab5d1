#pragma once

#include "svg_icon/SvgIcon.h"

#include <QAction>
#include <QImage>

// An action whose icon is an SVG re-coloured at every palette change, with a destructive
// flag and a veto signal for triggers that come from a button or a menu row.
class MAction : public QAction
{
    Q_OBJECT

public:
    MAction(const SvgIcon &icon, const QString &text, QObject *parent);
    MAction(const QString &text, QObject *parent);
    MAction(const SvgIcon &icon, QObject *parent);
    explicit MAction(QObject *parent);

    const SvgIcon &svgIcon() const { return m_svgIcon; }
    void setSvgIcon(const SvgIcon &icon);
    void applySvgIcon();

    bool isDestructive() const { return m_destructive; }
    void setDestructive(bool destructive);

    static bool isDestructive(const QAction *action);
    static const SvgIcon &svgIcon(const QAction *action);
    static QImage createIconImage(const QAction *action, const QSize &size, double devicePixelRatio);

signals:
    // Emitted before a user click triggers the action; a receiver sets *cancelTrigger to
    // true to handle the click itself.
    void clicked(bool *cancelTrigger);

private:
    SvgIcon m_svgIcon;
    bool m_destructive = false;
};
