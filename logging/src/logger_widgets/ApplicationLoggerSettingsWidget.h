#pragma once

#include "application_logger/ApplicationLoggerConfig.h"
#include "logger_widgets/impl/ToolkitStandIns.h"

class LogSeverityLabel;
class QTextEdit;

// The "Application Logger" group in which the user edits a logger configuration. It
// neither reads nor stores settings and never applies a configuration: its page loads
// it with loadFromConfig() and stores toConfig().
class ApplicationLoggerSettingsWidget : public logger_widgets_impl::GroupBox
{
    Q_OBJECT

public:
    explicit ApplicationLoggerSettingsWidget(QWidget *parent);

    // Sets every control; each that changes announces it, and so does the widget.
    void loadFromConfig(const ApplicationLoggerConfig &config);
    // Whole mebibytes, no log folder.
    ApplicationLoggerConfig toConfig() const;

    logger_widgets_impl::CheckBox *consoleSwitch() const { return m_consoleSwitch; }
    logger_widgets_impl::CheckBox *fileSwitch() const { return m_fileSwitch; }
    LogSeverityLabel *severityLabel() const { return m_severityLabel; }
    logger_widgets_impl::SpinBox *sizeBox() const { return m_sizeBox; }
    logger_widgets_impl::SpinBox *countBox() const { return m_countBox; }
    logger_widgets_impl::Button *openFolderButton() const { return m_openFolderButton; }
    logger_widgets_impl::CheckBox *filterSwitch() const { return m_filterSwitch; }
    QTextEdit *filterEditor() const { return m_filterEditor; }

signals:
    void changed();

public slots:
    void openLogFolder();
    void onChanged();
    void adjustControls();

private:
    void relayout();

    logger_widgets_impl::Label *m_severityCaption;
    LogSeverityLabel *m_severityLabel;
    logger_widgets_impl::CheckBox *m_consoleSwitch;
    logger_widgets_impl::CheckBox *m_fileSwitch;
    logger_widgets_impl::Label *m_sizeCaption;
    logger_widgets_impl::SpinBox *m_sizeBox;
    logger_widgets_impl::Label *m_countCaption;
    logger_widgets_impl::SpinBox *m_countBox;
    logger_widgets_impl::Button *m_openFolderButton;
    logger_widgets_impl::CheckBox *m_filterSwitch;
    QTextEdit *m_filterEditor;
};
