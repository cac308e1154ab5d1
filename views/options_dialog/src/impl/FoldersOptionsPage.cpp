/*
 * Lets the user choose the download and meeting records directories of a profile. The fields are
 * read-only, so a path gets into them from load() or from the directory chooser. Both buttons lead
 * to showFileDialog(), which hands the chosen path to the setter it was given; the setter changes
 * only the field, and nothing is stored until save() runs.
 */
#include "impl/FoldersOptionsPage.h"

#include "impl/Msg.h"
#include "impl/PageLayouts.h"

#include "config_sections/FoldersConfig.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/line_edit/MLineEdit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace options_dialog_impl {

FoldersOptionsPage::FoldersOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    qRegisterMetaType<DirSetter>();
    setTitle(Msg::folders());
    setIcon(Glyphs::browseFiles());
    buildNowOrWhenShown();
}

// The controls must exist before layoutControls() and connectControls(), which both use the member
// pointers.
void FoldersOptionsPage::buildControls()
{
    m_downloadDirField = new MLineEdit(this);
    m_downloadDirButton = new MButton(Glyphs::browseFiles(), this);
    m_meetingRecordsDirField = new MLineEdit(this);
    m_meetingRecordsDirButton = new MButton(Glyphs::browseFiles(), this);
    m_downloadDirField->setReadOnly(true);
    m_meetingRecordsDirField->setReadOnly(true);
    layoutControls();
    connectControls();
}

void FoldersOptionsPage::layoutControls()
{
    const DpiInfo dpi(this);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(dpi.dipToLogicalMargins(4, 4, 4, 4));
    page->setSpacing(dpi.dipToLogicalY(10));
    // Builds one titled group with a field and its button. The field has stretch 1 and the button
    // 0, so extra width goes to the path.
    const auto addGroup = [&](const QString &title, MLineEdit *field, MButton *button) {
        auto *group = new MGroupBox(title, this);
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(0, dpi.dipToLogicalY(4), 0, 0);
        row->addWidget(field, 1, Qt::AlignVCenter);
        row->addWidget(button, 0, Qt::AlignVCenter);
        page->addWidget(group);
    };
    addGroup(Msg::download_directory(), m_downloadDirField, m_downloadDirButton);
    addGroup(Msg::meeting_records_directory(), m_meetingRecordsDirField, m_meetingRecordsDirButton);
    page->addStretch();
}

void FoldersOptionsPage::connectControls()
{
    // Queued: the chooser opens after the click has been handled.
    connect(m_downloadDirButton, &QAbstractButton::clicked, this, &FoldersOptionsPage::onSelectDownloadDirBtnClicked,
            Qt::QueuedConnection);
    connect(m_meetingRecordsDirButton, &QAbstractButton::clicked, this,
            &FoldersOptionsPage::onSelectMeetingRecordsDirBtnClicked, Qt::QueuedConnection);
    watchForChange({m_downloadDirField, m_meetingRecordsDirField});
}

void FoldersOptionsPage::load(bool fromDefaults)
{
    // Defaults need no profile. Without one, an ordinary load leaves both fields as they are.
    if (!fromDefaults && !profile())
        return;
    const FoldersConfig &config = fromDefaults ? FoldersConfig::getDefault() : FoldersConfig::getFrom(profile());
    m_downloadDirField->setText(config.downloadDirPath());
    m_meetingRecordsDirField->setText(config.m_meetingRecordsDirPath);
}

void FoldersOptionsPage::save()
{
    Profile *owner = profile();
    if (!owner)
        return;
    // Changing a copy of the stored section keeps any of its values that are not edited here.
    FoldersConfig config = FoldersConfig::getFrom(owner);
    config.setDownloadDirPath(m_downloadDirField->text());
    config.m_meetingRecordsDirPath = m_meetingRecordsDirField->text();
    config.saveTo(owner);
}

void FoldersOptionsPage::onSelectDownloadDirBtnClicked()
{
    // The chooser starts from the text in the field, so a directory picked but not yet saved is
    // the starting point next time.
    showFileDialog(Msg::select_download_directory(), m_downloadDirField->text(), &FoldersOptionsPage::setDownloadDir);
}

void FoldersOptionsPage::onSelectMeetingRecordsDirBtnClicked()
{
    showFileDialog(Msg::select_meeting_records_directory(), m_meetingRecordsDirField->text(),
                   &FoldersOptionsPage::setMeetingRecordsDir);
}

// Runs the chooser modally and calls the setter only when the user accepts; cancelling leaves the
// field unchanged. The member function pointer is what lets both directories share this code.
void FoldersOptionsPage::showFileDialog(const QString &caption, const QString &startDir, DirSetter setter)
{
    // The dialog is a child of the page and dies with it. QPointer then turns null, which is how
    // the code after exec() can tell, since exec() runs an event loop in which the window may be
    // destroyed.
    QPointer<QFileDialog> dialog = new QFileDialog(this, caption, startDir, QString());
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setViewMode(QFileDialog::Detail);
    const int result = dialog->exec();
    // The page may have gone with its window while the chooser ran.
    if (!dialog)
        return;
    // The selection has to be read before the dialog is deleted on the next line.
    const QStringList selected = dialog->selectedFiles();
    delete dialog.data();
    // Accepting without a selection passes an empty path, which clears the field.
    if (result == QDialog::Accepted)
        (this->*setter)(selected.isEmpty() ? QString() : selected.first());
}

void FoldersOptionsPage::setDownloadDir(const QString &path)
{
    m_downloadDirField->setText(path);
}

void FoldersOptionsPage::setMeetingRecordsDir(const QString &path)
{
    m_meetingRecordsDirField->setText(path);
}

} // namespace options_dialog_impl
