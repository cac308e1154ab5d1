#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace text_message_editor_view_impl {

// The system's open-files dialog for files to send.
class SelectFileDialog : public QObject
{
    Q_OBJECT

public:
    explicit SelectFileDialog(QWidget *parent);

    // Empty when the user cancels.
    static QList<QString> getFileNames(QWidget *parent);

    // Replaces the dialog, for tests; null restores it.
    using Chooser = QList<QString> (*)(QWidget *parent, const QString &caption);
    static void setChooserForTesting(Chooser chooser);
};

} // namespace text_message_editor_view_impl
