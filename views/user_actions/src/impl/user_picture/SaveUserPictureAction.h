#pragma once

#include "InteractiveAction.h"

#include <functional>

namespace user_actions_impl {

// Writes the user's stored picture, unchanged, to a file the user picks; shown while the
// user has a picture.
class SaveUserPictureAction : public InteractiveAction
{
    Q_OBJECT

public:
    // Asks for the file to write, given the proposed path and the name filter; an empty
    // answer cancels. The default is a modal save dialog.
    using FileChooser = std::function<QString(const QString &proposedFilePath, const QString &nameFilter)>;

    SaveUserPictureAction(qint64 userId, ViewContext *viewContext, QObject *parent);

    void refresh() override;
    void onTriggered() override;
    QByteArray imageData() const;
    QString imageFormat() const;

    // A base name made of the user name: separators become "_", leading dots go, so the
    // file stays inside the proposed folder.
    static QString fileBaseName(const QString &userName);
    static void setFileChooserForTesting(FileChooser chooser);

signals:
    // After a write, with its outcome.
    void saved(bool isSaved);

private:
    void save();

    qint64 m_userId;
};

} // namespace user_actions_impl
