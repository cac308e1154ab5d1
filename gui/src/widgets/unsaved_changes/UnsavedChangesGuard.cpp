/*
 * Holds back the closing of a form that has unsaved edits. Changes in watched controls set a flag;
 * an event filter then cancels a close while the flag is set and opens the question box. Its
 * answer either asks the owner to save, leaving the form open, or clears the flag and deletes the
 * form.
 */
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include "internationalization/Tr.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"

#include <QEvent>

namespace {

const QString &unsavedChangesTitle()
{
    static const Tr text{{Tr::English, "Unsaved changes"}};
    return text.text();
}

const QString &unsavedChangesQuestion()
{
    static const Tr text{{Tr::English, "You have unsaved changes.\r\n\r\nDo you want to save them?"}};
    return text.text();
}

} // namespace

UnsavedChangesBox::UnsavedChangesBox(QWidget *parent)
    : MMenu(parent)
{
    addTitle(unsavedChangesTitle());
    setCenterAligned(true);
    addText(QStringLiteral("\r\n") + unsavedChangesQuestion() + QStringLiteral("\r\n"));
    m_saveAction = new MAction(TrCommon::save(), this);
    m_dontSaveAction = new MAction(TrCommon::dontSave(), this);
    addActions({m_saveAction, m_dontSaveAction}, Qt::Horizontal);
    connect(m_saveAction, &QAction::triggered, this, [this] { emit done(true); });
    connect(m_dontSaveAction, &QAction::triggered, this, [this] { emit done(false); });
}

UnsavedChangesGuard::UnsavedChangesGuard(QWidget *guarded)
    : QObject(guarded)
    , m_guarded(guarded)
{
    // The filter sees the close before the form's own closeEvent does. As a child of the form, the
    // guard lives no longer than it.
    guarded->installEventFilter(this);
}

void UnsavedChangesGuard::watch(const QList<QWidget *> &controls)
{
    // Created on the first call and reused afterwards, so the flag is connected just once.
    if (!m_watcher) {
        m_watcher = new UiControlChangeWatcher(this);
        connect(m_watcher, &UiControlChangeWatcher::changed, this, [this] { m_boxRequired = true; });
    }
    m_watcher->watch(controls);
}

void UnsavedChangesGuard::watch(QWidget *control)
{
    watch(QList<QWidget *>{control});
}

bool UnsavedChangesGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_guarded || event->type() != QEvent::Close || !m_boxRequired)
        return false;
    // A close event starts out accepted, so returning true alone would let QWidget::close() go
    // ahead; ignoring it is what keeps the form open.
    event->ignore();
    auto *box = new UnsavedChangesBox(m_guarded);
    box->popup();
    connect(box, &UnsavedChangesBox::done, this, &UnsavedChangesGuard::onUnsavedChangesBoxDone);
    return true;
}

void UnsavedChangesGuard::onUnsavedChangesBoxDone(bool save)
{
    if (save) {
        // The flag stays until the owner's save succeeds and clears it, so a failed save
        // followed by a close still asks.
        emit saveRequested();
        return;
    }
    m_boxRequired = false;
    // Deletion sends no new close event. It is deferred because this runs inside a signal of the
    // box, which was given the form as parent.
    m_guarded->deleteLater();
}
