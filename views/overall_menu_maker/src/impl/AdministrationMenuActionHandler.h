#pragma once

#include <QObject>

class AdminActionPermissionWatcher;
class ModelEvent;
class QAction;
class ViewContext;

namespace overall_menu_maker_impl {

// Names an administration submenu's entry and shows it only to an active administrator;
// a child of the entry it keeps.
class AdministrationMenuActionHandler : public QObject
{
    Q_OBJECT

public:
    AdministrationMenuActionHandler(ViewContext *viewContext, QAction *action);

public slots:
    void refresh();
    void onModelEvent(const ModelEvent &event);

private:
    ViewContext *m_viewContext;
    QAction *m_action;
    AdminActionPermissionWatcher *m_watcher;
};

} // namespace overall_menu_maker_impl
