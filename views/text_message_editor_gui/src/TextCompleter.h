#pragma once

#include <QObject>
#include <QRect>

class QTextDocument;
class QWidget;

// Completes what is being typed (user names, for instance). While isActive() holds, the
// edit control hands Escape, Tab, Return, Enter, Up and Down to it. The host owns it.
class TextCompleter : public QObject
{
    Q_OBJECT

public:
    explicit TextCompleter(QObject *parent = nullptr);

    // Called after every move of the edit control's cursor, with the rectangle of the
    // cursor at the start of the selection and that position.
    virtual void showAvailableCompletions(QWidget *editor, const QRect &cursorRect, QTextDocument *document,
                                          int position) = 0;
    virtual bool isActive() const = 0;
    // Accepts the highlighted completion and emits complete().
    virtual void completeCurrent() = 0;
    virtual void highlightNextCompletion() = 0;
    virtual void highlightPrevCompletion() = 0;
    virtual void cancelCompletion() = 0;

signals:
    // The edit control replaces the text from startPos to the end of its selection.
    void complete(int startPos, const QString &completedText);
};
