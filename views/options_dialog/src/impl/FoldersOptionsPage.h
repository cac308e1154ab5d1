#pragma once

#include "OptionsPage.h"

#include <QMetaType>

class MButton;
class MLineEdit;

namespace options_dialog_impl {

// The profile's download and meeting records folders, each chosen with a folder
// chooser; the section's two other folders are kept as stored.
class FoldersOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    using DirSetter = void (FoldersOptionsPage::*)(const QString &);

    explicit FoldersOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;

    MLineEdit *downloadDirField() const { return m_downloadDirField; }
    MButton *downloadDirButton() const { return m_downloadDirButton; }
    MLineEdit *meetingRecordsDirField() const { return m_meetingRecordsDirField; }
    MButton *meetingRecordsDirButton() const { return m_meetingRecordsDirButton; }

public slots:
    void onSelectDownloadDirBtnClicked();
    void onSelectMeetingRecordsDirBtnClicked();
    // Runs a modal folder chooser; an accepted choice goes to the setter.
    void showFileDialog(const QString &caption, const QString &startDir, DirSetter setter);
    void setDownloadDir(const QString &path);
    void setMeetingRecordsDir(const QString &path);

private:
    void buildControls() override;
    void layoutControls();
    void connectControls();

    MLineEdit *m_downloadDirField = nullptr;
    MButton *m_downloadDirButton = nullptr;
    MLineEdit *m_meetingRecordsDirField = nullptr;
    MButton *m_meetingRecordsDirButton = nullptr;
};

} // namespace options_dialog_impl

Q_DECLARE_METATYPE(options_dialog_impl::FoldersOptionsPage::DirSetter)
