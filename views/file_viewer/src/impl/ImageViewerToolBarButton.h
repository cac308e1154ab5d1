#pragma once

#include "widgets/button/MButton.h"

namespace file_viewer_impl {

// A button of the viewer's tool bar.
class ImageViewerToolBarButton : public MButton
{
    Q_OBJECT

public:
    ImageViewerToolBarButton(QAction *action, QWidget *parent);
    ImageViewerToolBarButton(const QString &text, QWidget *parent);
};

} // namespace file_viewer_impl
