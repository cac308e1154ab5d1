/*
 * Puts the camera and audio selectors into one window and arranges them by its shape. The
 * constructor creates both but no layout; the first resize builds it, and later ones replace it
 * only when the orientation flips. The static popup wraps the widget in a ToolWidget for the
 * context's profile.
 */
#include "impl/SelectAudioVideoDevicesWidget.h"

#include "SelectAudioDevicesWidget.h"
#include "SelectCameraDeviceWidget.h"
#include "impl/Msg.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QBoxLayout>

namespace intercom_view_kit_impl {

SelectAudioVideoDevicesWidget::SelectAudioVideoDevicesWidget(Profile *profile, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_camera(new SelectCameraDeviceWidget(profile, this))
    , m_audio(new SelectAudioDevicesWidget(profile, this))
{
    m_camera->setSaveOnChangeEnabled(true);
    m_audio->setSaveOnChangeEnabled(true);
    setWindowTitle(Msg::audio_and_video_devices());
}

ToolWidget *SelectAudioVideoDevicesWidget::popup(ViewContext *viewContext, QWidget *host)
{
    // The class name is cut out of this literal once and becomes part of the window key, so
    // renaming the class or its namespace means editing the text too.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
        "static void intercom_view_kit_impl::SelectAudioVideoDevicesWidget::popup(ViewContext*, QWidget*)"));
    Profile *profile = viewContext->profile();
    ToolWidget *tool =
        ToolWidget::popup([profile] { return new SelectAudioVideoDevicesWidget(profile, nullptr); },
                          host ? host : viewContext->hostForToolWidget(), ToolWidgetKey(name, profile->profileName()));
    if (tool)
        tool->raise();
    return tool;
}

QSize SelectAudioVideoDevicesWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(500, 400));
}

void SelectAudioVideoDevicesWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ensureLayout();
}

void SelectAudioVideoDevicesWidget::ensureLayout()
{
    // Only a window taller than wide stacks the two; a square one, or the hinted 500 by 400, puts
    // them side by side.
    const Qt::Orientation wanted = width() < height() ? Qt::Vertical : Qt::Horizontal;
    // m_orientation starts as Vertical, so without the check for a layout a window that is tall
    // from the start would never get one.
    if (layout() && wanted == m_orientation)
        return;
    delete layout();
    m_orientation = wanted;
    const DpiInfo dpi(this);
    QBoxLayout *layout = wanted == Qt::Vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(this))
                                                : static_cast<QBoxLayout *>(new QHBoxLayout(this));
    layout->setContentsMargins(dpi.dipToLogicalMargins(6));
    layout->setSpacing(dpi.dipToLogicalX(10));
    layout->addWidget(m_camera, 1);
    // Stacked, the camera takes the spare height and the audio part none; side by side they share
    // the width equally.
    layout->addWidget(m_audio, wanted == Qt::Vertical ? 0 : 1);
}

} // namespace intercom_view_kit_impl
