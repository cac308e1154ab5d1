#pragma once

#include "InteractiveAction.h"

// Opens the permissions window of one scope: common to all or individual to a user, in the
// global scope or in one public room. Anybody offered it may read; the tables decide who
// edits.
class ShowPermissionsAction : public InteractiveAction
{
    Q_OBJECT

public:
    static ShowPermissionsAction *createForCommonToAllInGlobalScope(ViewContext *viewContext, QObject *parent);
    static ShowPermissionsAction *createForIndividualInGlobalScope(qint64 userId, ViewContext *viewContext,
                                                                   QObject *parent);
    static ShowPermissionsAction *createForCommonToAllInSpecificPublicRoom(qint64 roomId, ViewContext *viewContext,
                                                                           QObject *parent);
    static ShowPermissionsAction *createForIndividualInSpecificPublicRoom(qint64 userId, qint64 roomId,
                                                                          ViewContext *viewContext, QObject *parent);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

    void onTriggered() override;

private:
    ShowPermissionsAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);

    qint64 m_userId;
    qint64 m_roomId;
};
