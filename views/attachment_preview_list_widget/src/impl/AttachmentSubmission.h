#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class EngineEvent;
class GreenTimer;
class ViewContext;

namespace attachment_preview_list_widget_impl {

// Hands files to the controller's upload for a message the server has just accepted.
// The server's answer may come before its event has stored the message locally, and the
// upload needs the stored message: the files wait for it (at most WaitMs), outliving
// the list that sent them. Temporary files (recordings, pasted images) are deleted
// once their upload has ended; one whose upload never starts is left where it is after
// KeepTemporaryFilesMs.
class AttachmentSubmission : public QObject
{
    Q_OBJECT

public:
    static constexpr int WaitMs = 30000;
    static constexpr int KeepTemporaryFilesMs = 6 * 3600 * 1000;

    // Uploads at once when the message is stored, else waits; a child of the context
    // while it waits or has temporary files to delete.
    static void start(ViewContext *viewContext, qint64 textMessageId, const QStringList &filePaths,
                      const QStringList &temporaryFilePaths);

private:
    AttachmentSubmission(ViewContext *viewContext, qint64 textMessageId, const QStringList &filePaths,
                         const QStringList &temporaryFilePaths);
    void onEngineEvent(const EngineEvent &event);
    void onTimeout();
    void submit();
    void finishIfDone();

    ViewContext *m_viewContext;
    qint64 m_textMessageId;
    QStringList m_filePaths;
    // Absolute paths of the temporary files still being uploaded.
    QSet<QString> m_temporaryPaths;
    bool m_isSubmitted = false;
    GreenTimer *m_timer;
};

} // namespace attachment_preview_list_widget_impl
