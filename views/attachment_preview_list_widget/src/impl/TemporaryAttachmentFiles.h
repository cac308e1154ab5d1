#pragma once

#include <QFile>
#include <QImage>
#include <QString>

#include <memory>

namespace attachment_preview_list_widget_impl {

// Pasted images and texts become files of the user's own: a folder in the application's
// cache location that only the user may enter (mode 0700, owned by the user, no symbolic
// link), each file created new with mode 0600, so that no other local user can read a
// pasted file or plant a link where one is about to be written.
class TemporaryAttachmentFiles
{
public:
    TemporaryAttachmentFiles() = delete;

    // "Attachments" in the application's cache location.
    static QString folder();
    // "<folder>/<prefix>_<UTC yyyy-MM-dd_HH-mm-ss>_<elapsed ns>.<extension>".
    static QString makeTmpFilePathName(const QString &prefix, const QString &extension);
    // Makes the path's folder safe and creates the file new, write-only, mode 0600. Null,
    // logged as critical, when the folder or the file cannot be made.
    static std::unique_ptr<QFile> openTmpFileForWriting(const QString &filePath);
    // Save into a new file and store its path; false, logged, with nothing left behind.
    static bool saveImageToTmpFile(const QImage &image, QString *outFilePath);
    static bool saveTextToTmpFile(const QString &text, QString *outFilePath);
};

} // namespace attachment_preview_list_widget_impl
