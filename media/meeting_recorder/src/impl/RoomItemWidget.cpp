/*
 * Builds a selector row and repaints it when its selection or the palette changes. Both paths end
 * in updateColors(), which derives font weight and colours from m_isSelected alone.
 */
#include "impl/RoomItemWidget.h"

#include "Model.h"
#include "RoomDisplayNameLabel.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "typography/Typography.h"
#include "widgets/base/SvgIconWidget.h"

#include <QHBoxLayout>

namespace meeting_recorder_impl {

RoomItemWidget::RoomItemWidget(ViewContext *viewContext, qint64 roomId, QWidget *parent)
    : QWidget(parent)
    , m_nameLabel(new RoomDisplayNameLabel(roomId, viewContext, this))
    , m_checkIcon(new SvgIconWidget(Glyphs::circleCheckMark(), this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_nameLabel->setText(viewContext->model()->roomDisplayName(roomId));
    const DpiInfo dpi(this);
    m_checkIcon->setFixedSize(dpi.dipToLogicalSize(18));
    QSizePolicy policy = m_checkIcon->sizePolicy();
    // The hidden check mark keeps its space in the layout, so the name does not change width when
    // the row is selected.
    policy.setRetainSizeWhenHidden(true);
    m_checkIcon->setSizePolicy(policy);
    m_checkIcon->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(12, 8, 12, 8));
    layout->setSpacing(dpi.dipToLogicalX(12));
    layout->addWidget(m_nameLabel, 1, Qt::AlignVCenter);
    layout->addWidget(m_checkIcon, 0, Qt::AlignVCenter);
    connect(MPalette::instance(this), &MPalette::changed, this, &RoomItemWidget::updateColors);
    updateColors();
}

void RoomItemWidget::setSelected(bool selected)
{
    // The flag is set before updateColors(), which reads it; the other way round the row would
    // keep the look of its former state.
    m_isSelected = selected;
    m_checkIcon->setVisible(selected);
    updateColors();
}

void RoomItemWidget::updateColors()
{
    const QPalette &palette = MPalette::instance(this)->qpalette();
    QFont font = Typography::global()->bodyFont(this);
    font.setWeight(m_isSelected ? QFont::Medium : QFont::Normal);
    m_nameLabel->setFont(font);
    m_nameLabel->setTextColor(m_isSelected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    // One colour is enough here, as the mark is visible only on a selected row.
    m_checkIcon->setColor(palette.color(QPalette::HighlightedText));
}

} // namespace meeting_recorder_impl
