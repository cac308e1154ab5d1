#pragma once

#include "widgets/mmenu/MMenu.h"

#include <QObject>

class UiControlChangeWatcher;

// "Unsaved changes": a centred menu that answers done(true) for Save and done(false) for
// Don't Save; dismissing it answers nothing.
class UnsavedChangesBox : public MMenu
{
    Q_OBJECT

public:
    explicit UnsavedChangesBox(QWidget *parent);

    MAction *saveAction() const { return m_saveAction; }
    MAction *dontSaveAction() const { return m_dontSaveAction; }

signals:
    void done(bool save);

private:
    MAction *m_saveAction;
    MAction *m_dontSaveAction;
};

// Keeps a form with unsaved changes open when it is about to close and asks the user;
// Save asks the owner to save (the flag stays set until the owner clears it after a
// successful save), Don't Save discards the form.
class UnsavedChangesGuard : public QObject
{
    Q_OBJECT

public:
    explicit UnsavedChangesGuard(QWidget *guarded);

    void setUnsavedChangesBoxRequired(bool required) { m_boxRequired = required; }
    bool isUnsavedChangesBoxRequired() const { return m_boxRequired; }

    void watch(const QList<QWidget *> &controls);
    void watch(QWidget *control);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void onUnsavedChangesBoxDone(bool save);

signals:
    void saveRequested();

private:
    QWidget *m_guarded;
    bool m_boxRequired = false;
    UiControlChangeWatcher *m_watcher = nullptr;
};
