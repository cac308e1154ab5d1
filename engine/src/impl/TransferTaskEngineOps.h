/*
 * Holds the checks and the write order that transfer task engines have in common: look up, refuse
 * with a log line, write through the DAO, then announce the event. It keeps no state, as
 * everything is static and the storage is passed in. The Traits type supplies the task type, DAO
 * access, event types and name. Refusals are only logged, so a caller sees them by the missing
 * announcement.
 */
#pragma once

#include "AttachmentDao.h"
#include "Storage.h"
#include "prime/FlatSet.h"

#include <QDebug>
#include <QString>

namespace engine_impl {

// The operations the upload and download task engines share; the traits name the
// task's DAO, its events and its texts. announce is a callable taking an event.
template <typename Traits>
struct TransferTaskEngineOps
{
    using Task = typename Traits::Task;

    // A task needs an existing attachment, which also travels in the created event.
    template <typename Emit>
    static void create(Storage *storage, const Task &task, Emit announce)
    {
        const Attachment attachment = storage->attachmentDao()->findAttachmentByAttachmentId(task.attachmentId());
        if (attachment.isNull()) {
            qCritical().noquote() << "Attachment not found by attachmentId=" + QString::number(task.attachmentId());
            return;
        }
        auto *dao = Traits::dao(storage);
        // The write below replaces an existing row, so this check is what keeps a second create
        // from overwriting a task.
        if (!Traits::find(dao, task.attachmentId()).isNull()) {
            qCritical().noquote() << QLatin1String(Traits::taskName)
                    + QStringLiteral(" is already created for this attachment:")
                                  << attachment.toString();
            return;
        }
        Traits::insertOrReplace(dao, task);
        announce(typename Traits::CreatedEvent(task, attachment));
    }

    // The caller passes in the stored task, read before this call; it decides whether the update
    // is allowed and becomes the old state in the event.
    template <typename Emit>
    static void update(Storage *storage, const Task &task, const Task &stored, Emit announce)
    {
        if (stored.isNull()) {
            qCritical().noquote() << notFound(task.attachmentId());
            return;
        }
        Traits::insertOrReplace(Traits::dao(storage), task);
        announce(typename Traits::UpdatedEvent(task, stored));
    }

    template <typename Emit>
    static void remove(Storage *storage, qint64 attachmentId, Emit announce)
    {
        auto *dao = Traits::dao(storage);
        // Read before the removal because the deleted event carries the task itself.
        const Task stored = Traits::find(dao, attachmentId);
        if (stored.isNull()) {
            qCritical().noquote() << notFound(attachmentId);
            return;
        }
        Traits::remove(dao, attachmentId);
        announce(typename Traits::DeletedEvent(stored));
    }

    // The attachment ids of the given tasks that lie in the set, ascending.
    static QList<qint64> selectAttachmentIds(const QList<Task> &tasks, const FlatSet<qint64> &attachmentIds)
    {
        // The result keeps the order of the tasks, so it is ascending when they are. Tasks for
        // attachments 3, 5 and 9 with the set {5, 9, 12} give 5, 9.
        QList<qint64> result;
        for (const Task &task : tasks) {
            if (attachmentIds.contains(task.attachmentId()))
                result.append(task.attachmentId());
        }
        return result;
    }

    static QString notFound(qint64 attachmentId)
    {
        return QLatin1String(Traits::taskName) + QStringLiteral(" not found by attachmentId=")
            + QString::number(attachmentId);
    }
};

} // namespace engine_impl
