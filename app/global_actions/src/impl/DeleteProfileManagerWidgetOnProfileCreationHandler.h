#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace global_actions_impl {

// Closes the profiles dialog once a profile is created, while the dialog is shown inside
// the main window (not in a tool window of its own).
class DeleteProfileManagerWidgetOnProfileCreationHandler : public QObject
{
    Q_OBJECT

public:
    // Becomes the dialog's child.
    DeleteProfileManagerWidgetOnProfileCreationHandler(QWidget *mainWindow, QWidget *dialog);

public slots:
    void onProfileCreated();

private:
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_dialog;
};

} // namespace global_actions_impl
