/*
 * Builds tool bar buttons from an action or a plain text, both drawn in the same shared light
 * style.
 */
#include "impl/ImageViewerToolBarButton.h"

#include "widgets/button/MButtonStyle.h"

namespace file_viewer_impl {

ImageViewerToolBarButton::ImageViewerToolBarButton(QAction *action, QWidget *parent)
    : MButton(action, parent)
{
    setStyle(MButtonStyleLight::global());
}

ImageViewerToolBarButton::ImageViewerToolBarButton(const QString &text, QWidget *parent)
    : MButton(text, parent)
{
    setStyle(MButtonStyleLight::global());
}

} // namespace file_viewer_impl
