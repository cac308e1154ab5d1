/*
 * Implements the PrivateChatActions interface for one view context, whose pointer is kept for the
 * go-to actions made later.
 */
#pragma once

#include "PrivateChatActions.h"

namespace private_chat_actions_impl {

class CreatePrivateChatAction;

class PrivateChatActionsImpl : public PrivateChatActions
{
    Q_OBJECT

public:
    explicit PrivateChatActionsImpl(ViewContext *viewContext);

    QAction *createPrivateChatAction() const override;
    QAction *createGoToPrivateChatAction(qint64 userId, QObject *parent) const override;

private:
    ViewContext *m_viewContext;
    // A child of this object, so callers must not delete it.
    CreatePrivateChatAction *m_createPrivateChatAction;
};

} // namespace private_chat_actions_impl
