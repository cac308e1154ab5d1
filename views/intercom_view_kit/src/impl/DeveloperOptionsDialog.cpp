/*
 * Lets a developer degrade incoming voice traffic with a slider and record system sound with a
 * check box. The slider's value becomes a fault simulator config that goes straight to the
 * VoipHandler, so a change needs no confirmation, while the check box creates or deletes a
 * recorder child. Each control has one slot that also updates its label, and the constructor runs
 * both slots once by hand. The destructor undoes both effects, so neither outlives the widget.
 */
#include "impl/DeveloperOptionsDialog.h"

#include "impl/LoopbackAudioRecorder.h"
#include "impl/Msg.h"

#include "UdpFaultSimulatorConfig.h"
#include "ViewContext.h"
#include "VoipHandler.h"
#include "application_config/Profile.h"
#include "desktop/DesktopUtil.h"
#include "dpi/DpiInfo.h"
#include "misc/PercentFormatter.h"
#include "prime/StringUtil.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QSlider>

namespace intercom_view_kit_impl {

DeveloperOptionsDialog::DeveloperOptionsDialog(ViewContext *viewContext)
    : m_viewContext(viewContext)
    , m_packetLossLabel(new QLabel(this))
    , m_packetLossSlider(new QSlider(Qt::Horizontal, this))
    , m_recordingCheckBox(new MCheckBox(Msg::enable_loopback_recording(), this))
    , m_recordingPathLabel(new MLabel(this))
{
    m_packetLossLabel->setTextFormat(Qt::PlainText);
    m_packetLossSlider->setRange(0, 1000);
    setWindowTitle(title());
    connect(m_packetLossSlider, &QSlider::valueChanged, this,
            &DeveloperOptionsDialog::onUdpPacketLossSliderValueChanged);
    connect(m_recordingPathLabel, &MLabel::clicked, this,
            &DeveloperOptionsDialog::onLoopbackSystemSoundRecordingInformationLabelClicked);
    connect(m_recordingCheckBox, &MCheckBox::toggled, this,
            &DeveloperOptionsDialog::onLoopbackSystemSoundRecordingCheckboxToggled);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(12));
    auto *packetLoss = new QVBoxLayout();
    packetLoss->setSpacing(dpi.dipToLogicalY(6));
    packetLoss->addWidget(m_packetLossLabel);
    packetLoss->addWidget(m_packetLossSlider);
    layout->addLayout(packetLoss);
    layout->addWidget(m_recordingCheckBox);
    layout->addWidget(m_recordingPathLabel);
    layout->addStretch(1);

    // A slider resting at 0 emits no valueChanged and an unchecked box emits no toggled, so both
    // slots run once here to fill the labels. The first also hands the handler a config with a
    // loss of 0.
    onUdpPacketLossSliderValueChanged();
    onLoopbackSystemSoundRecordingCheckboxToggled();
}

DeveloperOptionsDialog::~DeveloperOptionsDialog()
{
    // A default-built config replaces the last one set from the slider. Without a handler there is
    // nothing to reset.
    if (VoipHandler *voip = m_viewContext->voipHandler())
        voip->setUdpFaultSimulatorConfig(UdpFaultSimulatorConfig());
    // Unchecking emits toggled, whose slot deletes the recorder and updates the label. This relies
    // on the child widgets, which QWidget deletes after this body has run.
    m_recordingCheckBox->setChecked(false);
}

QString DeveloperOptionsDialog::title()
{
    return Msg::developer_options();
}

ToolWidget *DeveloperOptionsDialog::popup(ViewContext *viewContext)
{
    // Built once from the spelled-out signature, which has to be edited by hand if the class or
    // its namespace is renamed.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void intercom_view_kit_impl::DeveloperOptionsDialog::popup(ViewContext*)"));
    return ToolWidget::popup([viewContext] { return new DeveloperOptionsDialog(viewContext); },
                             viewContext->hostForToolWidget(),
                             ToolWidgetKey(name, viewContext->profile()->profileName()));
}

UdpFaultSimulatorConfig DeveloperOptionsDialog::toUdpFaultSimulatorConfig() const
{
    // Squaring gives finer steps at the low end: slider value 100 yields 0.5 * 0.5 = 0.25, 200
    // yields 1, and the maximum of 1000 yields 5 * 5 = 25.
    const double root = m_packetLossSlider->value() / 200.0;
    return UdpFaultSimulatorConfig(true, root * root);
}

void DeveloperOptionsDialog::onUdpPacketLossSliderValueChanged()
{
    const UdpFaultSimulatorConfig config = toUdpFaultSimulatorConfig();
    m_packetLossLabel->setText(Msg::incoming_udp_packet_loss()
                               + PercentFormatter::format(config.m_udpPacketLossPercentage));
    if (VoipHandler *voip = m_viewContext->voipHandler())
        voip->setUdpFaultSimulatorConfig(config);
}

void DeveloperOptionsDialog::onLoopbackSystemSoundRecordingCheckboxToggled()
{
    // The previous recorder goes first, so the dialog holds at most one. Deleting null does
    // nothing, which covers the constructor's call.
    delete m_recorder;
    m_recorder = nullptr;
    if (m_recordingCheckBox->isChecked()) {
        m_recorder = new LoopbackAudioRecorder(m_viewContext, this);
        // The path can change after the recorder is created, so the label follows the signal as
        // well as the direct call below.
        connect(m_recorder, &LoopbackAudioRecorder::absolutePathChanged, this,
                &DeveloperOptionsDialog::updateLoopbackSystemSoundRecordingInformationLabel);
    }
    updateLoopbackSystemSoundRecordingInformationLabel();
}

void DeveloperOptionsDialog::updateLoopbackSystemSoundRecordingInformationLabel()
{
    const bool checked = m_recordingCheckBox->isChecked();
    m_recordingPathLabel->setClickable(checked);
    m_recordingPathLabel->setText(checked && m_recorder ? m_recorder->absolutePath() : Msg::no_pcm_file());
}

void DeveloperOptionsDialog::onLoopbackSystemSoundRecordingInformationLabelClicked()
{
    if (!m_recordingCheckBox->isChecked())
        return;
    // Shows the file's folder through the desktop's file manager; nothing is run.
    DesktopUtil::openContainingFolder(QDir::fromNativeSeparators(m_recordingPathLabel->text()));
}

} // namespace intercom_view_kit_impl
