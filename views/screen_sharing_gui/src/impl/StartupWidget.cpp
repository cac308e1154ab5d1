/*
 * Builds a centred column of large buttons bound to the control's own actions, and respaces and
 * restyles it when the DPI changes.
 */
#include "impl/StartupWidget.h"

#include "impl/DpiChangeNotifier.h"
#include "impl/ScreenCaptureFrameActions.h"
#include "impl/ScreenSharingControlImpl.h"
#include "impl/StartupWidgetButtonStyle.h"

#include "desktop/DesktopUtil.h"
#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"

#include <QVBoxLayout>

namespace screen_sharing_gui_impl {

StartupWidget::StartupWidget(ScreenSharingControlImpl *control)
    : QWidget(control)
{
    setAttribute(Qt::WA_MouseTracking);
    m_layout = new QVBoxLayout(this);
    m_layout->setAlignment(Qt::AlignCenter);
    // The widget takes its size from the layout, so it follows the buttons and cannot be resized
    // from outside.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(DpiInfo(this).dipToLogicalY(8));
    m_style = new StartupWidgetButtonStyle(control, this);

    // On Wayland the actions for enabling sharing and giving remote control get no button, which
    // leaves two of the four.
    const bool wayland = DesktopUtil::isWayland();
    ScreenCaptureFrameActions *actions = control->actions();
    QList<QAction *> shown;
    if (!wayland)
        shown.append(actions->m_enableScreenSharingAction);
    shown.append(actions->m_selectWindowToShareAction);
    if (!wayland)
        shown.append(actions->m_giveRemoteControlAction);
    shown.append(actions->m_pictureQualityAction);
    for (QAction *action : shown) {
        auto *button = new MButton(this);
        button->setAction(action, true);
        button->setStyle(m_style);
        button->setFocusPolicy(Qt::NoFocus);
        // A child without a cursor of its own shows its parent's.
        button->setCursor(Qt::ArrowCursor);
        m_layout->addWidget(button);
    }

    // The layout stores its spacing in logical pixels, so 8 dip has to be converted again for the
    // new DPI.
    connect(DpiChangeNotifier::instance(this), &DpiChangeNotifier::changed, this, [this] {
        emit m_style->changed();
        m_layout->setSpacing(DpiInfo(this).dipToLogicalY(8));
    });
}

QList<MButton *> StartupWidget::buttons() const
{
    return findChildren<MButton *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace screen_sharing_gui_impl
