/*
 * Fills and serves the context menu of the text editor. popup() picks the menu type by the
 * configuration and attaches a ContextMenu object, whose constructor adds the standard actions
 * and, for a misspelt word, the dictionary entry and the suggestions. addAction() and
 * addSeparator() hide the difference between the two menu types. The chosen action later works on
 * the token stored at construction, so its positions must still fit the document by then.
 */
#include "impl/ContextMenu.h"

#include "impl/Msg.h"
#include "impl/StandardActionsFactory.h"
#include "impl/TextEditor.h"
#include "impl/Utils.h"

#include "TextMessageEditor.h"
#include "TextMessageEditorSpellChecker.h"
#include "TextMessageEditorViewConfig.h"

#include "glyphs/Glyphs.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/ContextMenuBase.h"
#include "widgets/mmenu/MMenu.h"

#include <QDebug>
#include <QSignalMapper>
#include <QTextCursor>

namespace text_message_editor_gui_impl {

void ContextMenu::popup(const TextToken &token, TextEditor *editor, const QPoint &globalPos)
{
    if (editor->config()->isMMenuContextMenuEnabled()) {
        auto *menu = new MMenu(editor);
        // The object becomes a child of the menu and is destroyed with it, so no pointer is kept
        // here.
        new ContextMenu(token, editor, menu);
        menu->popup();
        return;
    }
    auto *menu = new ContextMenuBase(editor);
    new ContextMenu(token, editor, menu);
    menu->popup(globalPos);
}

ContextMenu::ContextMenu(const TextToken &token, TextEditor *editor, QWidget *menu)
    : QObject(menu)
    , m_editor(editor)
    , m_menu(menu)
    , m_token(token)
    , m_mapper(new QSignalMapper(this))
{
    connect(m_mapper, &QSignalMapper::mappedString, this, &ContextMenu::onSpellCheckerSuggestionActionTriggered);

    // The standard actions work on the whole control, so the editor must be its direct child; with
    // another kind of parent the cast gives null.
    auto *control = qobject_cast<TextMessageEditor *>(editor->parentWidget());
    const StandardActionsFactory factory(control);
    const auto add = [&](TextMessageEditor::StandardAction action) {
        // The factory returns null for an action it cannot create, and the entry is then left out.
        if (MAction *created = factory.create(action, this))
            addAction(created);
    };
    add(TextMessageEditor::Undo);
    add(TextMessageEditor::Redo);
    addSeparator();
    add(TextMessageEditor::Cut);
    add(TextMessageEditor::Copy);
    add(TextMessageEditor::Paste);
    addSeparator();
    add(TextMessageEditor::SelectAll);

    const TextMessageEditorSpellChecker *checker = editor->spellChecker();
    // Web addresses, e-mail addresses and separators get no spelling entries, nor does any word
    // while checking is off. The null test of the checker also covers
    // addSpellCheckerSuggestions(), which uses it without asking again.
    if (checker && checker->isEnabled() && !token.isNull() && token.type() == TextToken::Word
        && !token.text().isEmpty() && !checker->isWordCorrect(token.text())) {
        addSeparator();
        auto *addWord = new MAction(Msg::addWordToUserDictionary(), this);
        addWord->setSvgIcon(Glyphs::plus());
        connect(addWord, &QAction::triggered, this, &ContextMenu::onAddWordToDictionaryActionTriggered);
        addAction(addWord);
        addSpellCheckerSuggestions();
    }
}

void ContextMenu::reportUnknownMenu() const
{
    qCritical() << "Unknown context menu type:" << m_menu->metaObject()->className();
}

void ContextMenu::addAction(QAction *action)
{
    if (auto *mmenu = qobject_cast<MMenu *>(m_menu)) {
        mmenu->addAction(action);
    } else if (auto *qmenu = qobject_cast<QMenu *>(m_menu)) {
        qmenu->addAction(action);
    } else {
        reportUnknownMenu();
        // The action is not shown, but it still gets an owner and goes with the menu.
        action->setParent(m_menu);
    }
}

void ContextMenu::addSeparator()
{
    if (auto *mmenu = qobject_cast<MMenu *>(m_menu))
        mmenu->beginSection();
    else if (auto *qmenu = qobject_cast<QMenu *>(m_menu))
        qmenu->addSeparator();
    else
        reportUnknownMenu();
}

void ContextMenu::addSpellCheckerSuggestions()
{
    const QStringList suggestions = m_editor->spellChecker()->suggestionList(m_token.text());
    for (const QString &suggestion : suggestions) {
        auto *action = new MAction(suggestion, m_menu);
        // The mapper's map() without arguments looks up the sending action and emits the string
        // registered for it, so one slot serves all suggestions. The empty qOverload picks that
        // form from the overloads.
        connect(action, &QAction::triggered, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(action, suggestion);
        addAction(action);
    }
}

// Replaces the stored token with the suggestion. Its positions are used as document positions,
// with the end exclusive: "teh" at position 4 ends at 7, so characters 4 to 6 are replaced.
void ContextMenu::onSpellCheckerSuggestionActionTriggered(const QString &suggestion)
{
    QTextCursor cursor(m_editor->document());
    // The block joins the removal and the insertion into one change, and so one undo step.
    cursor.beginEditBlock();
    Utils::select(&cursor, m_token.position(), m_token.endPos());
    cursor.insertText(suggestion);
    cursor.endEditBlock();
    // The local cursor is separate from the editor's; handing it over puts the caret behind the
    // inserted word.
    m_editor->setTextCursor(cursor);
}

void ContextMenu::onAddWordToDictionaryActionTriggered()
{
    // Asked for again, because the checker may have been taken away while the menu was open.
    if (TextMessageEditorSpellChecker *checker = m_editor->spellChecker()) {
        checker->addWordToUserDictionary(m_token.text());
        // The word now counts as correct, so the text is checked again to drop its underline
        // wherever it occurs.
        m_editor->rehighlight();
    }
}

void ContextMenu::onIgnoreAllActionTriggered()
{
    if (TextMessageEditorSpellChecker *checker = m_editor->spellChecker()) {
        checker->setWordIgnored(m_token.text());
        m_editor->rehighlight();
    }
}

} // namespace text_message_editor_gui_impl
