#pragma once

#include <QObject>
#include <QString>

class ViewContext;

// What a message widget needs of the list that shows it: the message, the discussion the
// list shows, the profile's view context and the list's one text selection across its
// messages. Positions are those of the message's selectable text (title, one separator,
// body). The list makes the object a child of the widget, so both live equally long.
class TextMessageWidgetNeeds : public QObject
{
    Q_OBJECT

public:
    explicit TextMessageWidgetNeeds(QObject *parent);
    ~TextMessageWidgetNeeds() override;

    virtual qint64 textMessageId() const = 0;
    // -1 in a room's main list; otherwise the top-level message whose discussion the list shows.
    virtual qint64 topTextMessageId() const = 0;
    virtual ViewContext *viewContext() const = 0;
    virtual bool hasSelection() const = 0;
    virtual QString selectedText() const = 0;
    // The part of this message's text that the selection covers; any pointer may be null.
    virtual void getSelection(int *start, int *length, bool *isAll) const = 0;
    // A length of -1 runs to the end of the text.
    virtual void setSelection(int start, int length) = 0;

signals:
    void selectionChanged();
};
