/*
 * Builds the two faces of one adjustment, an icon button and a page of controls, in a stacked
 * layout, and switches between them. The two buttons call setState(), which enables one face,
 * disables the other and then announces the new state, so that the surrounding strip can rearrange
 * itself. The slider writes into the adjustment's model, and the model's change event leads back
 * to refresh(). The face shown also decides the width that sizeHint() asks for.
 */
#include "impl/adjustments/AdjustmentMinifiedView.h"

#include "impl/adjustments/AdjustmentButtonStyle.h"
#include "impl/common/AdjustmentInfo.h"
#include "impl/model/AdjustmentModel.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/MStackedLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace entity_picture_editor_impl {

AdjustmentMinifiedView::AdjustmentMinifiedView(AdjustmentType adjustmentType, Model *model, QWidget *parent)
    : AdjustmentView(adjustmentType, model, parent)
{
    // Registers the enum at run time, which a queued delivery of stateChanged would need.
    // Registering it again for the next view does no harm.
    qRegisterMetaType<AdjustmentMinifiedViewState>();
    // The height is fixed to the one from sizeHint(), which does not depend on the state.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const AdjustmentInfo *info = AdjustmentInfo::getAdjustmentInfo(adjustmentType);
    const DpiInfo dpi(this);

    m_showControlsButton = new MButton(info->icon, this);
    m_showControlsButton->setStyle(AdjustmentButtonStyle::global());

    m_controlsWidget = new QWidget(this);
    // The labels draw their text with the WindowText colour and inherit the palette from their
    // parent, so setting it once on the page turns them white.
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white, Qt::SolidPattern));
    m_controlsWidget->setPalette(palette);

    m_backButton = new MButton(Glyphs::arrowLeft(), m_controlsWidget);
    m_backButton->setStyle(AdjustmentButtonStyle::global());
    m_nameLabel = new QLabel(info->text.text(), m_controlsWidget);
    m_slider = new QSlider(Qt::Horizontal, m_controlsWidget);
    // The range has to come before the value: a new QSlider runs from 0 to 99 and would clamp a
    // stored -20 to 0.
    m_slider->setRange(info->minimumValue, info->maximumValue);
    m_slider->setTickInterval(1);
    m_slider->setValue(adjustmentModel()->value());
    m_valueLabel = new QLabel(QString::number(adjustmentModel()->value()), m_controlsWidget);
    m_suffixLabel = new QLabel(info->suffix, m_controlsWidget);

    connect(m_showControlsButton, &MButton::clicked, this, &AdjustmentMinifiedView::onShowControlsBtnClicked);
    connect(m_backButton, &MButton::clicked, this, &AdjustmentMinifiedView::onBackBtnClicked);
    // Connected after the initial setValue(), so that building the view writes nothing into the
    // model.
    connect(m_slider, &QSlider::valueChanged, adjustmentModel(), &AdjustmentModel::setValue);

    auto *page = new QHBoxLayout(m_controlsWidget);
    page->setSpacing(dpi.dipToLogicalX(4));
    page->addWidget(m_backButton, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    page->addLayout(column, 1);
    auto *caption = new QHBoxLayout;
    caption->setContentsMargins(0, 0, 0, 0);
    caption->addWidget(m_nameLabel);
    caption->addStretch();
    caption->addWidget(m_valueLabel);
    // A label left out of the layout would still show at the page's top left corner, so an empty
    // one is hidden.
    if (!m_suffixLabel->text().isEmpty())
        caption->addWidget(m_suffixLabel);
    else
        m_suffixLabel->hide();
    // This stretch and the one at the end keep the caption and the slider together at mid-height.
    column->addStretch();
    column->addLayout(caption);
    column->addWidget(m_slider);
    column->addStretch();

    m_stackedLayout = new MStackedLayout(this);
    m_stackedLayout->setContentsMargins(0, 0, 0, 0);
    m_stackedLayout->setSpacing(0);
    m_stackedLayout->addWidget(m_showControlsButton, Qt::AlignCenter);
    m_stackedLayout->addWidget(m_controlsWidget);
    // Must match the initial m_state: setState(Collapsed) would return early on a new view and
    // leave the faces unset.
    m_stackedLayout->setWidgetEnabled(m_showControlsButton, true);
    m_stackedLayout->setWidgetEnabled(m_controlsWidget, false);
}

void AdjustmentMinifiedView::setState(AdjustmentMinifiedViewState state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_stackedLayout->setWidgetEnabled(m_showControlsButton, state == AdjustmentMinifiedViewState::Collapsed);
    m_stackedLayout->setWidgetEnabled(m_controlsWidget, state != AdjustmentMinifiedViewState::Collapsed);
    // Comes last, because the strip's handler reads state() from the views and needs the new value
    // there.
    emit stateChanged(state);
}

void AdjustmentMinifiedView::onShowControlsBtnClicked()
{
    setState(AdjustmentMinifiedViewState::ControlsShown);
}

void AdjustmentMinifiedView::onBackBtnClicked()
{
    setState(AdjustmentMinifiedViewState::Collapsed);
}

// The slider emits valueChanged only for a different value, so a refresh caused by the slider
// itself does not start another round.
void AdjustmentMinifiedView::refresh()
{
    const int value = adjustmentModel()->value();
    m_slider->setValue(value);
    m_valueLabel->setText(QString::number(value));
}

// The width follows the face that shows, the height is the larger of both, so opening the controls
// never changes the height. With a 60 x 50 button, a 200 x 70 page and no margins the hint is 60 x
// 70 when collapsed and 200 x 70 when opened.
QSize AdjustmentMinifiedView::sizeHint() const
{
    const QMargins layoutMargins = m_stackedLayout->contentsMargins();
    const QMargins widgetMargins = contentsMargins();
    const QSize button = m_showControlsButton->sizeHint();
    const QSize page = m_controlsWidget->sizeHint();
    const int width = (m_state == AdjustmentMinifiedViewState::ControlsShown ? page.width() : button.width())
                      + layoutMargins.left() + layoutMargins.right() + widgetMargins.left() + widgetMargins.right();
    const int height = qMax(button.height(), page.height()) + layoutMargins.top() + layoutMargins.bottom()
                       + widgetMargins.top() + widgetMargins.bottom();
    return QSize(width, height);
}

} // namespace entity_picture_editor_impl
