/*
 * Shows the report in a plain text editor and saves or copies what the editor holds at that
 * moment, the user's changes included. Both buttons read the text through errorReportText().
 * Saving asks for a path and passes it to saveTo(), which does the writing and tells the user of a
 * failure.
 */
#include "error_report/impl/ErrorReportEditWidget.h"

#include "application_logger/ApplicationLogger.h"
#include "error_report/impl/Msg.h"

#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTextEdit>
#include <QVBoxLayout>

namespace error_report_impl {

ErrorReportEditWidget::ErrorReportEditWidget(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_editor(new QTextEdit(this))
    , m_saveButton(new QPushButton(Msg::save_as(), this))
    , m_copyButton(new QPushButton(Msg::copy_to_clipboard(), this))
{
    m_editor->setReadOnly(false);
    // Text pasted with formatting is inserted as plain text.
    m_editor->setAcceptRichText(false);
    m_editor->setLineWrapMode(QTextEdit::WidgetWidth);
    // A tab is as wide as four spaces of the editor's font.
    m_editor->setTabStopDistance(4 * QFontMetricsF(m_editor->font()).horizontalAdvance(QLatin1Char(' ')));
    // Not setText(), which would guess the format and might take a report containing tags for
    // HTML.
    m_editor->setPlainText(text);
    m_saveButton->setToolTip(Msg::save_as());
    m_copyButton->setToolTip(Msg::copy_to_clipboard());
    connect(m_saveButton, &QPushButton::clicked, this, &ErrorReportEditWidget::onSaveAsButtonClicked);
    connect(m_copyButton, &QPushButton::clicked, this, &ErrorReportEditWidget::onCopyToClipboardButtonClicked);

    // 12 pixels at 96 dpi, 18 at 144.
    const int spacing = qRound(12 * logicalDpiY() / 96.0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_editor);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setAlignment(Qt::AlignRight);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_copyButton);
    // The button row was made without a parent; addLayout() takes ownership of it.
    layout->addLayout(buttons);
}

QString ErrorReportEditWidget::errorReportText() const
{
    return m_editor->toPlainText();
}

void ErrorReportEditWidget::onSaveAsButtonClicked()
{
    const QString proposed = QDir::toNativeSeparators(
        QDir::homePath() + QLatin1Char('/') + ApplicationLogger::global()->createCrashReportFileName());
    const QString filePath = QFileDialog::getSaveFileName(this, Msg::save_error_report(), proposed,
                                                          Msg::text_files() + QStringLiteral(" (*.log *.txt)"));
    // The user cancelled the file dialog.
    if (filePath.isEmpty())
        return;
    saveTo(filePath);
}

bool ErrorReportEditWidget::saveTo(const QString &filePath)
{
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit(), so
    // a failed save leaves an earlier file as it was.
    QSaveFile file(filePath);
    const QByteArray bytes = errorReportText().toUtf8();
    if (!file.open(QIODevice::WriteOnly))
        qDebug().noquote() << "Can't open file for write:" << filePath;
    else if (file.write(bytes) == bytes.size() && file.commit())
        return true;
    else
        qWarning().noquote() << "Can't write file:" << filePath << file.errorString();

    auto *box = new QMessageBox(QMessageBox::Critical, Msg::save_error_report(),
                                Msg::cannot_save_error_report().arg(QDir::toNativeSeparators(filePath)),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the caller gets false while the message is still on screen. That
    // is why the box lives on the heap and deletes itself when closed.
    box->open();
    return false;
}

void ErrorReportEditWidget::onCopyToClipboardButtonClicked()
{
    QGuiApplication::clipboard()->setText(errorReportText());
}

} // namespace error_report_impl
