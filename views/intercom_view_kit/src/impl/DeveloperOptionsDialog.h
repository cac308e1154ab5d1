#pragma once

#include <QWidget>

class MCheckBox;
class MLabel;
class QLabel;
class QSlider;
class ToolWidget;
class UdpFaultSimulatorConfig;
class ViewContext;

namespace intercom_view_kit_impl {

class LoopbackAudioRecorder;

// Tests the intercom under bad network conditions while it is open: drops a share of the
// incoming voice packets and can record the system sound into a PCM file.
class DeveloperOptionsDialog : public QWidget
{
    Q_OBJECT

public:
    explicit DeveloperOptionsDialog(ViewContext *viewContext);
    ~DeveloperOptionsDialog() override;

    static QString title();
    static ToolWidget *popup(ViewContext *viewContext);

    UdpFaultSimulatorConfig toUdpFaultSimulatorConfig() const;

    QLabel *packetLossLabel() const { return m_packetLossLabel; }
    QSlider *packetLossSlider() const { return m_packetLossSlider; }
    MCheckBox *recordingCheckBox() const { return m_recordingCheckBox; }
    MLabel *recordingPathLabel() const { return m_recordingPathLabel; }
    LoopbackAudioRecorder *recorder() const { return m_recorder; }

private:
    void onUdpPacketLossSliderValueChanged();
    void onLoopbackSystemSoundRecordingCheckboxToggled();
    void onLoopbackSystemSoundRecordingInformationLabelClicked();
    void updateLoopbackSystemSoundRecordingInformationLabel();

    ViewContext *m_viewContext;
    QLabel *m_packetLossLabel;
    QSlider *m_packetLossSlider;
    MCheckBox *m_recordingCheckBox;
    MLabel *m_recordingPathLabel;
    LoopbackAudioRecorder *m_recorder = nullptr;
};

} // namespace intercom_view_kit_impl
