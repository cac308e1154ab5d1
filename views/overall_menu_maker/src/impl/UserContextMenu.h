#pragma once

#include "widgets/mmenu/MMenu.h"

class ViewContext;

namespace overall_menu_maker_impl {

// A user's title (display name with user name) over the user's entries.
class UserContextMenu : public MMenu
{
    Q_OBJECT

public:
    static UserContextMenu *popup(qint64 userId, ViewContext *viewContext);

    UserContextMenu(qint64 userId, ViewContext *viewContext, QWidget *parent);

    static QList<QAction *> determineActions(qint64 userId, ViewContext *viewContext, QObject *parent);
};

} // namespace overall_menu_maker_impl
