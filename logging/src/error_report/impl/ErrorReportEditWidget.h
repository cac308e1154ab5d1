#pragma once

#include <QWidget>

class QPushButton;
class QTextEdit;

namespace error_report_impl {

// The editable report with its "Save as..." and "Copy to Clipboard" buttons.
class ErrorReportEditWidget : public QWidget
{
    Q_OBJECT

public:
    ErrorReportEditWidget(const QString &text, QWidget *parent);

    QString errorReportText() const;
    // Writes the current text in UTF-8, replacing the file; a failure is logged and
    // shown to the user. False when the file was not written.
    bool saveTo(const QString &filePath);

    QTextEdit *editor() const { return m_editor; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *copyButton() const { return m_copyButton; }

public slots:
    void onSaveAsButtonClicked();
    void onCopyToClipboardButtonClicked();

private:
    QTextEdit *m_editor;
    QPushButton *m_saveButton;
    QPushButton *m_copyButton;
};

} // namespace error_report_impl
