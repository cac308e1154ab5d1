/*
 * Registers the bundle and then loads the artwork from it, once, when global() first runs.
 */
#include "impl/Resources.h"

#include <QDebug>

// Q_INIT_RESOURCE must be used outside any namespace, hence this global function.
void user_picture_kit_impl_initResources()
{
    Q_INIT_RESOURCE(user_picture_kit_impl);
}

namespace user_picture_kit_impl {

Resources::Resources()
{
    user_picture_kit_impl_initResources();
    const QString path = QStringLiteral(":/user_picture_kit_impl/user-picture-placeholder.svg");
    // A failed load is logged and doesn't stop the construction.
    if (!userPicturePlaceholderIcon.load(path))
        qCritical() << "Cannot load" << path;
}

const Resources *Resources::global()
{
    static const Resources resources;
    return &resources;
}

} // namespace user_picture_kit_impl
