/*
 * A list row that wires mouse clicks to a subclass's toggle, lays out two widgets and tints itself
 * while its entry is selected.
 */
#include "PickerListRow.h"

#include "color/ColorUtil.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QHBoxLayout>
#include <QPainter>

PickerListRow::PickerListRow(QWidget *parent)
    : QWidget(parent)
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    // The virtual call happens at click time, when the subclass is fully built.
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { toggleEntry(); });
}

void PickerListRow::setContent(QWidget *picture, QWidget *name)
{
    const DpiInfo dpiInfo(this);
    picture->setFixedSize(dpiInfo.dipToLogicalSize(32));
    // Call this once per row, since a widget holds only one layout.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpiInfo.dipToLogicalMargins(4, 0, 4, 0));
    layout->addWidget(picture, 0);
    layout->addWidget(name, 1, Qt::AlignVCenter);
}

void PickerListRow::paintEvent(QPaintEvent *)
{
    if (!isEntrySelected())
        return;
    QColor tint = MPalette::instance(this)->isDark() ? QColor(Qt::white) : QColor(Qt::black);
    // An alpha of 16 out of 255 is about 6%, so the row stays readable under the tint.
    tint.setAlpha(16);
    QPainter painter(this);
    painter.fillRect(rect(), ColorUtil::combineColors(QList<QColor>{QColor(Qt::transparent), tint}));
}
