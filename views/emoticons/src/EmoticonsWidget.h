#pragma once

#include "Emoticon.h"

#include <QFrame>

// The emoticon picker: a grid of one category's emoticons over a bar of category icons.
class EmoticonsWidget : public QFrame
{
    Q_OBJECT

public:
    // A new picker owned by the parent.
    static EmoticonsWidget *createInstance(QWidget *parent);

    virtual void setEmoticonsSizeInDip(int size) = 0;
    virtual void setCategoryIconSizeInDip(int size) = 0;

signals:
    void emoticonSelected(const Emoticon *emoticon) const;

protected:
    explicit EmoticonsWidget(QWidget *parent);
};
