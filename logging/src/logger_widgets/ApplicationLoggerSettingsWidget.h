#pragma once

#include "application_logger/ApplicationLoggerConfig.h"
#include "widgets/check/MGroupBox.h"

class LogSeverityLabel;
class MButton;
class MCheckBox;
class MLabel;
class MSpinBox;
class QTextEdit;

// The "Application Logger" group in which the user edits a logger configuration. It
// neither reads nor stores settings and never applies a configuration: its page loads
// it with loadFromConfig() and stores toConfig().
class ApplicationLoggerSettingsWidget : public MGroupBox
{
    Q_OBJECT

public:
    explicit ApplicationLoggerSettingsWidget(QWidget *parent);

    // Sets every control; each that changes announces it, and so does the widget.
    void loadFromConfig(const ApplicationLoggerConfig &config);
    // Whole mebibytes, no log folder.
    ApplicationLoggerConfig toConfig() const;

    MCheckBox *consoleSwitch() const { return m_consoleSwitch; }
    MCheckBox *fileSwitch() const { return m_fileSwitch; }
    LogSeverityLabel *severityLabel() const { return m_severityLabel; }
    MSpinBox *sizeBox() const { return m_sizeBox; }
    MSpinBox *countBox() const { return m_countBox; }
    MButton *openFolderButton() const { return m_openFolderButton; }
    MCheckBox *filterSwitch() const { return m_filterSwitch; }
    QTextEdit *filterEditor() const { return m_filterEditor; }

signals:
    void changed();

public slots:
    void openLogFolder();
    void onChanged();
    void adjustControls();

private:
    void relayout();

    MLabel *m_severityCaption;
    LogSeverityLabel *m_severityLabel;
    MCheckBox *m_consoleSwitch;
    MCheckBox *m_fileSwitch;
    MLabel *m_sizeCaption;
    MSpinBox *m_sizeBox;
    MLabel *m_countCaption;
    MSpinBox *m_countBox;
    MButton *m_openFolderButton;
    MCheckBox *m_filterSwitch;
    QTextEdit *m_filterEditor;
};
