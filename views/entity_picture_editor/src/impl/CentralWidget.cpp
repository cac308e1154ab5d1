/*
 * Builds two sets of adjustment and filter controls over one model and shows one set at a time,
 * depending on the width. As both sets work on the same model, switching between them carries no
 * state across. The constructor creates the parts first and lays them out last; the resize and
 * size-hint methods take the presence of a layout as the sign that the parts exist. Save requests
 * from the actions row are passed on as this widget's own signal.
 */
#include "impl/CentralWidget.h"

#include "impl/ActionsView.h"
#include "impl/CurrentViewToolbar.h"
#include "impl/FiltersView.h"
#include "impl/PictureView.h"
#include "impl/adjustments/AdjustmentsView.h"

#include "widgets/common/MScrollArea.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace entity_picture_editor_impl {

CentralWidget::CentralWidget(EntityPictureEditorNeeds *needs, Model *model, QWidget *parent)
    : QWidget(parent)
{
    m_pictureView = new PictureView(model, this);
    m_leftSideControlsWidget = createLeftSideControlsWidget(model);
    m_rightSideControlsWidget = createRightSideControlsWidget(model);
    m_actionsView = new ActionsView(needs, model, this);
    // Starts in the wide arrangement; resizeEvent then corrects it for the actual width.
    m_leftSideControlsWidget->hide();
    m_rightSideControlsWidget->show();
    connect(m_actionsView, &ActionsView::saveEntityPictureRequested, this,
            &CentralWidget::saveEntityPictureRequested);
    layoutWidgets();
}

QWidget *CentralWidget::createRightSideControlsWidget(Model *model)
{
    auto *area = new MScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No widget is set on the area here, so MScrollArea must already come with a content widget.
    QWidget *content = area->widget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *adjustments = new AdjustmentsView(model, content);
    adjustments->setMinifiedView(false);
    column->addWidget(adjustments);
    column->addWidget(new FiltersView(model, content));
    column->addStretch();
    return area;
}

QWidget *CentralWidget::createLeftSideControlsWidget(Model *model)
{
    auto *controls = new QWidget(this);
    auto *column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *adjustments = new AdjustmentsView(model, controls);
    adjustments->setMinifiedView(true);
    auto *filters = new FiltersView(model, controls);
    auto *toolbar = new CurrentViewToolbar(model, controls);
    column->addWidget(adjustments);
    column->addWidget(filters);
    column->addWidget(toolbar);
    // Capturing the raw pointers works because all three are children of controls, which is also
    // the connection's context object: the connection ends when controls is destroyed.
    const auto showCurrentView = [adjustments, filters, toolbar] {
        adjustments->setVisible(toolbar->currentView() == 0);
        filters->setVisible(toolbar->currentView() == 1);
    };
    // Called once by hand, since the toolbar signals nothing for its initial choice and both views
    // would otherwise be shown together.
    showCurrentView();
    connect(toolbar, &CurrentViewToolbar::currentViewChanged, controls, showCurrentView);
    return controls;
}

void CentralWidget::layoutWidgets()
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);

    auto *pictureContainer = new QWidget(this);
    QPalette palette = pictureContainer->palette();
    palette.setColor(QPalette::All, QPalette::Window, Qt::black);
    pictureContainer->setPalette(palette);
    // Without this a plain child widget would not paint its palette's window colour, and the black
    // would not appear around the picture.
    pictureContainer->setAutoFillBackground(true);
    auto *pictureColumn = new QVBoxLayout(pictureContainer);
    pictureColumn->setContentsMargins(0, 0, 0, 0);
    pictureColumn->setSpacing(0);
    // The stretch of 1 gives spare height to the picture; the controls below, with 0, keep to
    // their own height.
    pictureColumn->addWidget(m_pictureView, 1);
    pictureColumn->addWidget(m_leftSideControlsWidget, 0, Qt::AlignBottom);

    row->addWidget(pictureContainer, 1);
    row->addWidget(m_rightSideControlsWidget, 0);
    column->addLayout(row);
    column->addStretch();
    column->addWidget(m_actionsView);
}

// The right column's hint counts even while the column is hidden. With hints of 540 and 300 the
// threshold is 840: a width of 839 is narrow, 840 is wide.
int CentralWidget::minifiedViewThresholdWidth() const
{
    return m_pictureView->sizeHint().width() + m_rightSideControlsWidget->sizeHint().width();
}

void CentralWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout is set after all four child pointers, which have no initial value, so this test
    // also guards against using them too early.
    if (!layout())
        return;
    const bool narrow = width() < minifiedViewThresholdWidth();
    m_leftSideControlsWidget->setVisible(narrow);
    m_rightSideControlsWidget->setVisible(!narrow);
}

QSize CentralWidget::sizeHint() const
{
    if (!layout())
        return QSize(0, 0);
    const QSize p = m_pictureView->sizeHint();
    const QSize l = m_leftSideControlsWidget->sizeHint();
    const QSize r = m_rightSideControlsWidget->sizeHint();
    const QSize a = m_actionsView->sizeHint();
    // With picture 400x400, lower controls 300x100, right column 250x600 and actions 500x40, the
    // width is max(400 + 250, 500) = 650 and the height max(400 + 100, 600) + 40 = 640.
    return QSize(qMax(qMax(p.width(), l.width()) + r.width(), a.width()),
                 qMax(p.height() + l.height(), r.height()) + a.height());
}

QSize CentralWidget::minimumSizeHint() const
{
    if (!layout())
        return QSize(0, 0);
    const QSize a = m_actionsView->sizeHint();
    // Uses the picture view's set minimum, not its hint, and leaves out both sets of controls, so
    // the window may shrink well below the threshold width.
    return QSize(qMax(m_pictureView->minimumSize().width(), a.width()),
                 m_pictureView->minimumSize().height() + a.height());
}

} // namespace entity_picture_editor_impl
