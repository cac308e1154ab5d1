/*
 * Lays out the viewer's actions as a row of button groups with a separator between neighbours. The
 * zoom button in the middle is built from text instead of an action, because its label follows the
 * current zoom. It calls the properties directly when clicked, and their change signal rewrites
 * the label.
 */
#include "impl/ImageViewerToolBar.h"

#include "dpi/DpiInfo.h"
#include "impl/ImageTransformProperties.h"
#include "impl/ImageViewerActions.h"
#include "impl/ImageViewerToolBarButton.h"
#include "widgets/button/MAction.h"
#include "widgets/misc/ToolBarSeparatorWidget.h"

#include <QHBoxLayout>

#include <cmath>

namespace file_viewer_impl {

ImageViewerToolBar::ImageViewerToolBar(ImageViewerActions *actions,
                                       ImageTransformProperties *imageTransformProperties, QWidget *parent)
    : QWidget(parent)
    , m_imageTransformProperties(imageTransformProperties)
    , m_resetZoomButton(new ImageViewerToolBarButton(QStringLiteral("100%"), this))
{
    // Measured while the label is still "100%", so a shorter one such as "50%" does not narrow the
    // button and shift its neighbours. It is only a minimum: "1000%" may widen it.
    m_resetZoomButton->setMinimumWidth(m_resetZoomButton->minimumSizeHint().width());
    m_resetZoomButton->setToolTip(actions->resetZoomAction()->text());
    connect(m_resetZoomButton, &QAbstractButton::clicked, imageTransformProperties,
            &ImageTransformProperties::resetZoom);
    connect(imageTransformProperties, &ImageTransformProperties::changed, this,
            &ImageViewerToolBar::updateResetZoomBtnText);

    const auto button = [this](QAction *action) { return new ImageViewerToolBarButton(action, this); };
    const QList<QList<QWidget *>> groups = {
        {button(actions->saveAsAction()), button(actions->showInFolderAction())},
        {button(actions->zoomOutAction()), m_resetZoomButton, button(actions->zoomInAction())},
        {button(actions->rotateLeftAction()), button(actions->rotateRightAction())},
        {button(actions->flipHorizontallyAction()), button(actions->flipVerticallyAction())},
        {button(actions->fitAction())},
    };
    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(2));
    layout->setSpacing(dpi.dipToLogicalX(2));
    // The separator goes before each group but the first, so five groups get four.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i > 0)
            layout->addWidget(new ToolBarSeparatorWidget(Qt::Vertical, this), 0, Qt::AlignLeft);
        for (QWidget *widget : groups.at(i))
            layout->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // No change signal has arrived yet, so the first label is set by hand.
    updateResetZoomBtnText();
}

void ImageViewerToolBar::updateResetZoomBtnText()
{
    // Rounds to the nearest whole percent, halves upwards: 0.625 shows as 63%.
    m_resetZoomButton->setText(
        QString::number(std::lround(m_imageTransformProperties->zoomScale() * 100.0)) + QLatin1Char('%'));
}

} // namespace file_viewer_impl
