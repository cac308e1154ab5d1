/*
 * Creates the viewer's commands and ties them to the transform properties. Triggering a zoom,
 * rotation or flip action calls the matching slot directly. Fitting runs the other way here: the
 * properties' change signal sets the check mark, and the viewer passes the resulting toggle on to
 * the display area.
 */
#include "impl/ImageViewerActions.h"

#include "glyphs/Glyphs.h"
#include "impl/ImageTransformProperties.h"
#include "impl/ImageViewerIcons.h"
#include "impl/Msg.h"
#include "widgets/button/MAction.h"

namespace file_viewer_impl {

namespace {

// A null icon gives an action with text only, as for the zoom reset. The text doubles as the tool
// tip, which names the command where only the icon is shown.
MAction *makeAction(const SvgIcon &icon, const QString &text, QObject *parent)
{
    auto *action = icon.isNull() ? new MAction(text, parent) : new MAction(icon, text, parent);
    action->setToolTip(text);
    return action;
}

} // namespace

ImageViewerActions::ImageViewerActions(ImageTransformProperties *imageTransformProperties, QObject *parent)
    : QObject(parent)
    , m_saveAs(makeAction(Glyphs::saveFile(), Msg::saveAs(), this))
    , m_showInFolder(makeAction(Glyphs::browseFiles(), Msg::showInFolder(), this))
    , m_zoomOut(makeAction(Glyphs::minus(), Msg::zoomOut(), this))
    , m_zoomIn(makeAction(Glyphs::plus(), Msg::zoomIn(), this))
    , m_resetZoom(makeAction(SvgIcon(), Msg::resetZoom(), this))
    , m_rotateLeft(makeAction(SvgIcon::fromData(rotateLeftSvgData), Msg::rotateLeft(), this))
    , m_rotateRight(makeAction(SvgIcon::fromData(rotateRightSvgData), Msg::rotateRight(), this))
    , m_flipHorizontally(makeAction(SvgIcon::fromData(flipHorizontallySvgData), Msg::flipHorizontally(), this))
    , m_flipVertically(makeAction(SvgIcon::fromData(flipVerticallySvgData), Msg::flipVertically(), this))
    , m_fit(makeAction(SvgIcon::fromData(fitImageToDisplayAreaSvgData), Msg::fitImageToDisplayArea(), this))
{
    // An action that is not checkable emits no toggled signal, and the viewer starts fitting
    // through that signal.
    m_fit->setCheckable(true);
    connectActionsToTransformProperties(imageTransformProperties);
}

void ImageViewerActions::connectActionsToTransformProperties(ImageTransformProperties *properties)
{
    // These slots take no arguments, so the checked flag that triggered carries is dropped. In the
    // fit connection below, setChecked() signals only a real change, so the echo between the check
    // mark and the properties dies out.
    connect(m_zoomOut, &QAction::triggered, properties, &ImageTransformProperties::zoomOut);
    connect(m_zoomIn, &QAction::triggered, properties, &ImageTransformProperties::zoomIn);
    connect(m_resetZoom, &QAction::triggered, properties, &ImageTransformProperties::resetZoom);
    connect(m_rotateLeft, &QAction::triggered, properties, &ImageTransformProperties::rotateLeft);
    connect(m_rotateRight, &QAction::triggered, properties, &ImageTransformProperties::rotateRight);
    connect(m_flipHorizontally, &QAction::triggered, properties, &ImageTransformProperties::flipHorizontally);
    connect(m_flipVertically, &QAction::triggered, properties, &ImageTransformProperties::flipVertically);
    // Any manual zoom unchecks fitting.
    connect(properties, &ImageTransformProperties::changed, m_fit,
            [this, properties] { m_fit->setChecked(properties->isAutoScaling()); });
}

} // namespace file_viewer_impl
