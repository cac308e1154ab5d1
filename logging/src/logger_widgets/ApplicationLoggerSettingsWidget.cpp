/*
 * Turns a logger configuration into editable controls and back. loadFromConfig() writes a
 * configuration into the controls and toConfig() builds a new one from what they hold, so the
 * controls are the only state. Their change signals meet in onChanged(), which first updates what
 * is shown or enabled and then emits changed(). The constructor wires the signals, loads a default
 * configuration and lays the group out, in that order.
 */
#include "logger_widgets/ApplicationLoggerSettingsWidget.h"

#include "application_logger/ApplicationLogger.h"
#include "logger_widgets/LogSeverityLabel.h"
#include "logger_widgets/impl/Msg.h"

#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/layout/HorizontalFlowLayout.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

using logger_widgets_impl::Msg;

namespace {

// Converts between bytes and the whole mebibytes of the size box: 5 << 20 is 5242880 bytes.
constexpr int MiBShift = 20;
constexpr int MaxBoxValue = 1024;

} // namespace

ApplicationLoggerSettingsWidget::ApplicationLoggerSettingsWidget(QWidget *parent)
    : MGroupBox(parent)
    , m_severityCaption(new MLabel(Msg::log_severity(), this))
    , m_severityLabel(new LogSeverityLabel(this))
    , m_consoleSwitch(new MCheckBox(Msg::write_logs_to_system_console(), this))
    , m_fileSwitch(new MCheckBox(Msg::write_logs_to_log_file(), this))
    , m_sizeCaption(new MLabel(Msg::max_size_of_log_file(), this))
    , m_sizeBox(new MSpinBox(this))
    , m_countCaption(new MLabel(Msg::max_number_of_log_files(), this))
    , m_countBox(new MSpinBox(this))
    , m_openFolderButton(new MButton(Msg::open_log_folder(), this))
    , m_filterSwitch(new MCheckBox(Msg::enable_log_event_filter(), this))
    , m_filterEditor(new QTextEdit(this))
{
    setTitle(Msg::application_logger());
    m_openFolderButton->setStyle(MButtonStyleBase::global());
    m_sizeBox->setRange(1, MaxBoxValue);
    m_countBox->setRange(1, MaxBoxValue);
    m_filterEditor->setAcceptRichText(false);

    connect(m_consoleSwitch, &MCheckBox::toggled, this, &ApplicationLoggerSettingsWidget::onChanged);
    connect(m_fileSwitch, &MCheckBox::toggled, this, &ApplicationLoggerSettingsWidget::onChanged);
    connect(m_severityLabel, &LogSeverityLabel::changed, this, &ApplicationLoggerSettingsWidget::onChanged);
    connect(m_sizeBox, &MSpinBox::valueChanged, this, &ApplicationLoggerSettingsWidget::onChanged);
    connect(m_countBox, &MSpinBox::valueChanged, this, &ApplicationLoggerSettingsWidget::onChanged);
    connect(m_filterSwitch, &MCheckBox::toggled, this, &ApplicationLoggerSettingsWidget::onChanged);
    connect(m_filterEditor, &QTextEdit::textChanged, this, &ApplicationLoggerSettingsWidget::onChanged);
    connect(m_openFolderButton, &MButton::clicked, this, &ApplicationLoggerSettingsWidget::openLogFolder);

    loadFromConfig(ApplicationLoggerConfig());
    // Called explicitly because loading signals nothing for a control that already holds the
    // default value, so onChanged() may not have run.
    adjustControls();
    relayout();
}

// The controls change one after another, so a slot on changed() that calls toConfig() during the
// load gets new values mixed with old ones.
void ApplicationLoggerSettingsWidget::loadFromConfig(const ApplicationLoggerConfig &config)
{
    m_consoleSwitch->setChecked(config.writeLogEventsToSystemConsole());
    m_fileSwitch->setChecked(config.writeLogEventsToLogFile());
    m_severityLabel->setLogSeverity(config.logSeverity());
    // Rounds down and caps: 5000000 bytes give 4, which toConfig() returns as 4194304. The minimum
    // is taken as qint64, before the narrowing to int, so a huge size becomes 1024 instead of
    // wrapping.
    m_sizeBox->setValue(int(qMin<qint64>(config.logFileMaximumSizeInBytes() >> MiBShift, MaxBoxValue)));
    m_countBox->setValue(config.logFilesMaximumNumber());
    m_filterSwitch->setChecked(config.isLogFilterEnabled());
    // Setting equal text again would still reset the cursor and the undo history.
    if (m_filterEditor->toPlainText() != config.logEventFilterConfig())
        m_filterEditor->setPlainText(config.logEventFilterConfig());
}

ApplicationLoggerConfig ApplicationLoggerSettingsWidget::toConfig() const
{
    // Widened before the shift: 1024 << 20 still fits an int, but a box limit of 2048 would not.
    return ApplicationLoggerConfig(m_consoleSwitch->isChecked(), m_fileSwitch->isChecked(),
                                   m_severityLabel->logSeverity(), qint64(m_sizeBox->value()) << MiBShift,
                                   m_countBox->value(), m_filterSwitch->isChecked(), m_filterEditor->toPlainText(),
                                   QString());
}

void ApplicationLoggerSettingsWidget::openLogFolder()
{
    // The folder of the running logger, not one taken from the configuration being edited.
    const QString path = ApplicationLogger::global()->logDir().absolutePath();
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ApplicationLoggerSettingsWidget::onChanged()
{
    adjustControls();
    emit changed();
}

void ApplicationLoggerSettingsWidget::adjustControls()
{
    // Hiding or disabling clears nothing: toConfig() still returns the filter text and the file
    // limits while their switches are off.
    m_filterEditor->setVisible(m_filterSwitch->isChecked());
    m_sizeBox->setEnabled(m_fileSwitch->isChecked());
    m_countBox->setEnabled(m_fileSwitch->isChecked());
}

void ApplicationLoggerSettingsWidget::relayout()
{
    // A widget holds one layout, so the old one must go before a new one is installed. The
    // controls survive this, as they are children of the group and not of the layout; with no
    // layout yet, deleting null does nothing.
    delete layout();

    const DpiInfo dpi(this);

    m_filterEditor->setMinimumWidth(dpi.dipToLogicalX(50));
    m_filterEditor->setMaximumHeight(5 * QFontMetrics(m_filterEditor->font()).lineSpacing());
    setMaximumWidth(dpi.dipToLogicalX(800));

    auto *severityRow = new QHBoxLayout;
    severityRow->addWidget(m_severityCaption, 0, Qt::AlignVCenter);
    severityRow->addWidget(m_severityLabel, 1, Qt::AlignVCenter);
    severityRow->addStretch(1);

    const auto flowRow = [](QWidget *caption, QWidget *box) {
        auto *row = new HorizontalFlowLayout;
        row->setHorizontalSpacingInDip(4);
        row->addWidget(caption);
        row->addWidget(box);
        // Alignment can be set only for a widget already in the row, hence after addWidget().
        row->setAlignment(caption, Qt::AlignVCenter);
        row->setAlignment(box, Qt::AlignVCenter);
        return row;
    };

    auto *main = new QVBoxLayout;
    main->addLayout(severityRow);
    main->addWidget(m_consoleSwitch);
    main->addWidget(m_fileSwitch);
    main->addLayout(flowRow(m_sizeCaption, m_sizeBox));
    main->addLayout(flowRow(m_countCaption, m_countBox));
    main->addWidget(m_openFolderButton, 0, Qt::AlignLeft);
    main->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(main);
    outer->addSpacing(10);
    outer->addWidget(m_filterSwitch);
    outer->addWidget(m_filterEditor);
    outer->addStretch(0);
}
