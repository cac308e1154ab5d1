/*
 * Ends the application by deleting its window, deferred to the event loop so that the trigger can
 * finish first.
 */
#include "impl/QuitAction.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"

#include <QWidget>

namespace global_actions_impl {

QuitAction::QuitAction(QWidget *window, QObject *parent)
    : MAction(Glyphs::quit(), Msg::quit_the_application(), parent)
    , m_window(window)
{
    connect(this, &QAction::triggered, m_window, &QObject::deleteLater);
}

} // namespace global_actions_impl
