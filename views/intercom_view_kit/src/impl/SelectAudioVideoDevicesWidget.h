#pragma once

#include <QWidget>

class Profile;
class SelectAudioDevicesWidget;
class SelectCameraDeviceWidget;
class ToolWidget;
class ViewContext;

namespace intercom_view_kit_impl {

// The camera and the audio devices side by side, or one above the other in a narrow
// window; every change is stored at once.
class SelectAudioVideoDevicesWidget : public QWidget
{
    Q_OBJECT

public:
    SelectAudioVideoDevicesWidget(Profile *profile, QWidget *parent);

    static ToolWidget *popup(ViewContext *viewContext, QWidget *host);

    QSize sizeHint() const override;
    Qt::Orientation orientation() const { return m_orientation; }
    SelectCameraDeviceWidget *cameraWidget() const { return m_camera; }
    SelectAudioDevicesWidget *audioWidget() const { return m_audio; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureLayout();

    Profile *m_profile;
    SelectCameraDeviceWidget *m_camera;
    SelectAudioDevicesWidget *m_audio;
    Qt::Orientation m_orientation = Qt::Vertical;
};

} // namespace intercom_view_kit_impl
