/*
 * Declares one clickable tab that holds its own icon, text and active flag and paints itself.
 * Clicks arrive at onClicked() as watcher events, and activated() is the signal an owner connects
 * to. The active flag is read through isActive() and changed from outside through setActive().
 */
#pragma once

#include "svg_icon/SvgIcon.h"

#include <QWidget>

class MouseClickWatcherEvent;

namespace screen_sharing_wizard_impl {

// One tab of the what-to-share tab bar: an icon and a text over an underline.
class WhatToShareTabWidget : public QWidget
{
    Q_OBJECT

public:
    WhatToShareTabWidget(const SvgIcon &icon, const QString &text, QWidget *parent);

    bool isActive() const { return m_isActive; }
    void setActive(bool isActive);
    const QString &text() const { return m_text; }

    QSize textSizeHint() const;
    QSize contentSize() const;
    QColor drawColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onClicked(const MouseClickWatcherEvent &event);

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SvgIcon m_icon;
    QString m_text;
    bool m_isActive = false;
};

} // namespace screen_sharing_wizard_impl
