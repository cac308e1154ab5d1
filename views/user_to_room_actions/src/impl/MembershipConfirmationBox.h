#pragma once

#include "InteractiveConfirmationBox.h"

namespace user_to_room_actions_impl {

// A confirmation about a membership of a room: its text is rich text (names in it come
// escaped), and the room is shown accented while the box is open.
class MembershipConfirmationBox : public InteractiveConfirmationBox
{
    Q_OBJECT

public:
    MembershipConfirmationBox(qint64 roomId, const QString &title, const QString &richText,
                              const PermissionWatcher *permissionWatcher, ViewContext *viewContext);

    // A user's or a room's name, escaped for a rich text.
    static QString escaped(const QString &name) { return name.toHtmlEscaped(); }
    static QString bold(const QString &name) { return QStringLiteral("<b>") + escaped(name) + QStringLiteral("</b>"); }
};

} // namespace user_to_room_actions_impl
