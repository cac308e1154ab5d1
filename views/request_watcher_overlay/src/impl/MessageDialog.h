#pragma once

#include <QString>

#include <functional>

class QWidget;
class ViewContext;

namespace request_watcher_overlay_impl {

// The body both dialogs share: the explanation as rich text without link opening and an
// OK button that closes the dialog.
void buildMessageDialog(QWidget *dialog, const QString &title, const QString &explanation);

// Shows the profile's single dialog of the class over the context's tool widget host;
// the factory runs only when none is open.
void popupProfileDialog(const QString &className, ViewContext *viewContext, const std::function<QWidget *()> &factory);

} // namespace request_watcher_overlay_impl
