/*
 * Shows a menu of languages and passes the chosen one to setDisplayLanguage(). onTriggered()
 * stores each language's id as a property on its entry, and one shared slot reads it back from the
 * sender.
 */
#include "impl/SetDisplayLanguageAction.h"

#include "GlobalActionsNeeds.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "widgets/mmenu/MMenu.h"

#include <QDebug>

namespace global_actions_impl {

namespace {

// In German this gives "Sprache / Language", so the entry can be found without knowing the current
// language; in English the word stands alone.
QString actionText()
{
    const QString english = QStringLiteral("Language");
    if (Tr::displayLanguage() == Tr::English)
        return english;
    return Msg::language() + QStringLiteral(" / ") + english;
}

} // namespace

SetDisplayLanguageAction::SetDisplayLanguageAction(GlobalActionsNeeds *needs, QObject *parent)
    : MAction(Glyphs::language(), actionText(), parent)
    , m_needs(needs)
{
    connect(this, &QAction::triggered, this, &SetDisplayLanguageAction::onTriggered);
}

void SetDisplayLanguageAction::onTriggered()
{
    auto *menu = new MMenu(nullptr);
    const Tr::LanguageId current = Tr::displayLanguage();
    for (const Tr::LanguageId id : Tr::allLanguageIds()) {
        // Not offered, though a stored code may still select it.
        if (id == Tr::Vietnamese)
            continue;
        auto *entry = new QAction(Tr::toLanguageName(id), menu);
        entry->setProperty(LanguageCodeProperty, int(id));
        // The current language is listed but cannot be chosen again; if Vietnamese is current, no
        // entry is disabled.
        entry->setEnabled(id != current);
        connect(entry, &QAction::triggered, this, &SetDisplayLanguageAction::onLanguageActionTriggered);
        menu->addAction(entry);
    }
    menu->popup();
}

void SetDisplayLanguageAction::onLanguageActionTriggered()
{
    // sender() is null when the slot is called without a signal, so the id can only be read when
    // an entry's trigger leads here.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action) {
        qCritical() << "Wrong sender";
        return;
    }
    m_needs->setDisplayLanguage(Tr::LanguageId(action->property(LanguageCodeProperty).toInt()));
}

} // namespace global_actions_impl
