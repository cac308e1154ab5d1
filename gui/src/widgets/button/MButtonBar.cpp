/*
 * Arranges its direct child buttons in a row and paints a rounded background behind them. The
 * child list is the only record of the buttons, so its order decides both the layout and the index
 * reported by buttonClicked().
 */
#include "widgets/button/MButtonBar.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

MButtonBar::MButtonBar(QWidget *parent)
    : QWidget(parent)
{
}

void MButtonBar::addButton(MButton *button)
{
    // Must come before rebuildLayout(), which finds buttons by parent.
    button->setParent(this);
    button->setStyle(MButtonStyleButtonBar::global());
    connect(button, &QAbstractButton::clicked, this, &MButtonBar::onButtonClicked);
    rebuildLayout();
}

MButton *MButtonBar::addButton(const QString &text)
{
    auto *button = new MButton(text, this);
    addButton(button);
    return button;
}

QList<MButton *> MButtonBar::buttons() const
{
    return findChildren<MButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void MButtonBar::onButtonClicked()
{
    const int index = buttons().indexOf(qobject_cast<MButton *>(sender()));
    // The index is -1 when the sender is not a direct child of the bar, and then nothing is
    // reported.
    if (index >= 0)
        emit buttonClicked(index);
}

void MButtonBar::rebuildLayout()
{
    // A widget accepts no second layout while one is installed. Deleting the old one leaves the
    // buttons alive, as they belong to the bar.
    delete layout();
    const DpiInfo dpi(this);
    auto *box = new QHBoxLayout(this);
    box->setSpacing(dpi.dipToLogicalX(3));
    box->setContentsMargins(dpi.dipToLogicalMargins(2));
    for (MButton *button : buttons())
        box->addWidget(button);
}

void MButtonBar::paintEvent(QPaintEvent *)
{
    QLayout *box = layout();
    if (!box)
        return;
    const MPalette *palette = MPalette::instance(this);
    const QColor color = palette->isDark() ? palette->bg(5) : palette->bg(3);
    const QRect rect = box->geometry();
    const DpiInfo dpi(this);
    // Adding the margin keeps the outer corner parallel to the buttons' corners: 6 + 2 = 8 at
    // scale 1. The clamp then limits it to half the shorter side.
    int radius = static_cast<int>(dpi.dipToLogicalX(MButtonStyleButtonBar::global()->borderRadiusInDip()))
                 + box->contentsMargins().left();
    radius = std::max(0, std::min(radius, std::min(rect.width(), rect.height()) / 2));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
}
