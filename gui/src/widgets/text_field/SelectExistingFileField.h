#pragma once

#include "widgets/text_field/MTextField.h"

// A text field for the path of an existing file, with a browse button.
class SelectExistingFileField : public MTextField
{
public:
    explicit SelectExistingFileField(QWidget *parent);

    void browseFiles();

    QString startFolder() const { return m_startFolder; }
    QString dialogCaption() const { return m_dialogCaption; }
    QString fileFilter() const { return m_fileFilter; }

    // Replaces the file dialog (an empty function restores the system's).
    using OpenFileDialog = std::function<QString(QWidget *parent, const QString &caption, const QString &folder,
                                                 const QString &filter)>;
    static void setOpenFileDialog(const OpenFileDialog &dialog);

private:
    QString m_startFolder;
    QString m_dialogCaption;
    QString m_fileFilter;
};
