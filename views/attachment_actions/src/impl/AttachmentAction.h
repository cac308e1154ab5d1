#pragma once

#include "InteractiveAction.h"

class Engine;

namespace attachment_actions_impl {

// An action on one attachment; it caches nothing and reads the engine at every test.
class AttachmentAction : public InteractiveAction
{
    Q_OBJECT

public:
    AttachmentAction(const SvgIcon &icon, const QString &text, qint64 attachmentId, ViewContext *viewContext,
                     QObject *parent);

    qint64 attachmentId() const { return m_attachmentId; }

protected:
    Engine *engine() const;
    qint64 myUserId() const;

private:
    qint64 m_attachmentId;
};

} // namespace attachment_actions_impl
