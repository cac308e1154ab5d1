#pragma once

#include "impl/PermissionTableColumnHeader.h"

class ViewContext;

namespace permissions_dialog_impl {

// The head of one user's personal global column: the user's display name, escaped.
class GlobalScopeHeaderIndividual : public PermissionTableColumnHeader
{
    Q_OBJECT

public:
    GlobalScopeHeaderIndividual(qint64 userId, ViewContext *viewContext, QWidget *parent = nullptr);

    QString createHeaderName() const;

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
};

} // namespace permissions_dialog_impl
