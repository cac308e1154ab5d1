#pragma once

#include "TextToken.h"

#include <QObject>

class QAction;
class QPoint;
class QSignalMapper;
class QWidget;

namespace text_message_editor_gui_impl {

class TextEditor;

// The text editor's right-click menu: the standard editing actions and, on a misspelt
// word, "add word" and the checker's suggestions. Lives as long as the shown menu widget.
class ContextMenu : public QObject
{
    Q_OBJECT

public:
    static void popup(const TextToken &token, TextEditor *editor, const QPoint &globalPos);

    // The menu is an MMenu or a ContextMenuBase.
    ContextMenu(const TextToken &token, TextEditor *editor, QWidget *menu);

    void addAction(QAction *action);
    void addSeparator();
    void addSpellCheckerSuggestions();

public slots:
    void onSpellCheckerSuggestionActionTriggered(const QString &suggestion);
    void onAddWordToDictionaryActionTriggered();
    void onIgnoreAllActionTriggered();

private:
    void reportUnknownMenu() const;

    TextEditor *m_editor;
    QWidget *m_menu;
    TextToken m_token;
    QSignalMapper *m_mapper;
};

} // namespace text_message_editor_gui_impl
