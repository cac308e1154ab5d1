#pragma once

#include "GlobalPermissionKey.h"
#include "GlobalPermissions.h"
#include "impl/SentLayer.h"

#include <QWidget>

class QGridLayout;
class ViewContext;

namespace permissions_dialog_impl {

class GlobalPermissionLevel;

// The "Global" tab: a row per global permission, a column for the basic level of all users
// and, for one user, a column for that user's personal level. Active administrators edit
// it; each edit sends the whole column. A column keeps showing what it sent until the
// change reaches the local data, or until the request fails, when it shows the stored
// states again; edits made meanwhile build on what it shows.
class GlobalPermissionTable : public QWidget
{
    Q_OBJECT

public:
    GlobalPermissionTable(qint64 userId, ViewContext *viewContext, QWidget *parent = nullptr);
    explicit GlobalPermissionTable(ViewContext *viewContext, QWidget *parent = nullptr);

    void addPermission(const GlobalPermissionKey &key);
    void setReadOnly(bool readOnly);
    // Shows the stored states, or, in a column with a change on its way, the states sent.
    void loadControls();

    GlobalPermissionLevel *commonToAllLevel() const { return m_commonToAll; }
    GlobalPermissionLevel *individualLevel() const { return m_individual; }
    QGridLayout *gridLayout() const { return m_grid; }

public slots:
    void onCommonToAllInGlobalScopeLevelEdited();
    void onIndividualInGlobalScopeLevelEdited();

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    GlobalPermissionLevel *m_commonToAll = nullptr;
    GlobalPermissionLevel *m_individual = nullptr;
    QGridLayout *m_grid = nullptr;
    SentLayer<GlobalPermissions> m_commonSent;
    SentLayer<GlobalPermissions> m_individualSent;
};

} // namespace permissions_dialog_impl
