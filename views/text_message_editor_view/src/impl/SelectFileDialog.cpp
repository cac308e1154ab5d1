/*
 * Asks the user for files in a modal dialog, or calls a chooser function set in its place, and
 * returns the chosen paths.
 */
#include "impl/SelectFileDialog.h"

#include "impl/Msg.h"

#include <QFileDialog>
#include <QPointer>

namespace text_message_editor_view_impl {

namespace {

SelectFileDialog::Chooser chooserForTesting = nullptr;

} // namespace

SelectFileDialog::SelectFileDialog(QWidget *parent) : QObject(parent)
{
}

void SelectFileDialog::setChooserForTesting(Chooser chooser)
{
    chooserForTesting = chooser;
}

QList<QString> SelectFileDialog::getFileNames(QWidget *parent)
{
    // Guarded because the dialog runs its own event loop, in which the parent can be destroyed and
    // take this child along; the delete below then gets null.
    QPointer<SelectFileDialog> dialog = new SelectFileDialog(parent);
    QWidget *dialogParent = qobject_cast<QWidget *>(dialog->parent());
    const QList<QString> files = chooserForTesting
        ? chooserForTesting(dialogParent, Msg::select_files_to_send())
        : QFileDialog::getOpenFileNames(dialogParent, Msg::select_files_to_send(), QString(), QString());
    delete dialog;
    return files;
}

} // namespace text_message_editor_view_impl
