/*
 * Keeps one popup function for the whole process and forwards popup requests to it.
 */
#include "CallWizard.h"

#include <QtDebug>

namespace {

CallWizard::PopupFunction &installedPopup()
{
    // Built on first use, so installing does not depend on the order of static initialisation.
    static CallWizard::PopupFunction function;
    return function;
}

} // namespace

CallWizard::CallWizard(QWidget *parent) : QWidget(parent) {}

void CallWizard::popup(qint64 roomId, ViewContext *viewContext)
{
    // Runs a copy, which stays valid even if the call itself replaces the installed function.
    const PopupFunction function = installedPopup();
    if (!function) {
        qCritical() << "No call wizard installed; roomId=" << roomId;
        return;
    }
    function(roomId, viewContext);
}

void CallWizard::setPopupFunction(const PopupFunction &function)
{
    installedPopup() = function;
}

bool CallWizard::isInstalled()
{
    return static_cast<bool>(installedPopup());
}
