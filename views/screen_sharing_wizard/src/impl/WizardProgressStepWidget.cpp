/*
 * Draws one step of the progress row: a numbered circle painted by the widget itself and a child
 * label with the step's name. The circle's place is worked out in resizeEvent() and stored for
 * paintEvent(), so both must agree with the size hints. When the model's current step changes, the
 * label is recoloured and the circle repainted.
 */
#include "impl/WizardProgressStepWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/WizardModel.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/label/MLabel.h"

#include <QPainter>

namespace screen_sharing_wizard_impl {

namespace {

// This and the two lengths below are in device-independent pixels and go through DpiInfo before
// use.
constexpr QSize stepNumberTagSize(32, 32);
constexpr int spacing = 5;
constexpr int paddings = 2;
const QColor activeColor(0x11, 0x92, 0xF2);

} // namespace

WizardProgressStepWidget::WizardProgressStepWidget(WizardModel *model, int stepIndex, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_stepIndex(stepIndex)
    , m_nameLabel(new MLabel(model->stepName(stepIndex), this))
{
    // resizeEvent() may give the label less than its full width, so a long name has to be
    // shortened.
    m_nameLabel->setTextElidingEnabled(true);
    m_nameLabel->setTextContrastLevel(1);
    onCurrentStepIndexChanged(m_model->currentStepIndex());
    connect(m_model, &WizardModel::currentStepIndexChanged, this, &WizardProgressStepWidget::onCurrentStepIndexChanged);
}

bool WizardProgressStepWidget::isStepActivated() const
{
    return m_stepIndex <= m_model->currentStepIndex();
}

void WizardProgressStepWidget::onCurrentStepIndexChanged(int)
{
    m_nameLabel->setTextColor(isStepActivated() ? activeColor : QColor());
    // The label takes its colour from the call above, but the circle is painted here and needs its
    // own repaint.
    update();
}

QSize WizardProgressStepWidget::minimumSizeHint() const
{
    const DpiInfo dpi(this);
    // Only the circle counts; the name may shrink to nothing.
    return QSize(dpi.dipToLogicalX(stepNumberTagSize.width()), dpi.dipToLogicalY(stepNumberTagSize.height()));
}

QSize WizardProgressStepWidget::sizeHint() const
{
    const DpiInfo dpi(this);
    const QSize tag = minimumSizeHint();
    const QSize label = m_nameLabel->sizeHint();
    // Where the DPI conversion changes nothing, a 100 x 20 label gives 2 + 32 + 5 + 100 + 2 = 141
    // wide and 32 + 4 = 36 high.
    return QSize(dpi.dipToLogicalX(paddings) + tag.width() + dpi.dipToLogicalX(spacing) + label.width()
                     + dpi.dipToLogicalX(paddings),
                 std::max(tag.height(), label.height()) + 2 * dpi.dipToLogicalY(paddings));
}

void WizardProgressStepWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const DpiInfo dpi(this);
    const QSize tag = minimumSizeHint();
    const QSize label = m_nameLabel->sizeHint();
    const int gap = dpi.dipToLogicalX(spacing);
    const int leftPadding = dpi.dipToLogicalX(paddings);
    const int blockHeight = std::max(tag.height(), label.height());
    // Centres the block vertically: for a block of 32, a height of 36 gives 2. A widget that is
    // too low starts at 0, so the bottom is cut off and not the top.
    const int y0 = height() - blockHeight < -1 ? 0 : (height() - blockHeight) / 2;
    // The left padding is given up first when space is short: with a tag of 32 and a padding of 2,
    // a width of 33 gives x = 1, and a width of 20 gives 0.
    const int x = leftPadding + tag.width() <= width() ? leftPadding : std::max(0, width() - tag.width());
    m_tagRect = QRect(x, y0 + (blockHeight - tag.height()) / 2, tag.width(), tag.height());
    const int labelLeft = x + tag.width() + gap;
    // Limits the label to the room that is left, never below zero. With x = 2, a tag of 32 and a
    // gap of 5, the label starts at 39, so a width of 100 leaves it 61.
    const int labelWidth = std::min(label.width(), std::max(0, width() - labelLeft));
    m_nameLabel->setGeometry(labelLeft, y0 + (blockHeight - label.height()) / 2, labelWidth, label.height());
}

void WizardProgressStepWidget::paintEvent(QPaintEvent *)
{
    const MPalette *palette = MPalette::instance(this);
    const bool activated = isStepActivated();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(activated ? activeColor : palette->text(4));
    painter.drawEllipse(m_tagRect);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(activated ? QColor(Qt::white) : palette->bg(2));
    QFont font = painter.font();
    FontUtil::stepFontSize(1, &font, this);
    painter.setFont(font);
    // Indexes start at 0 but the shown number at 1. The text is moved up by one pixel within the
    // circle.
    painter.drawText(m_tagRect.translated(0, -1), Qt::AlignCenter, QString::number(m_stepIndex + 1));
}

} // namespace screen_sharing_wizard_impl
