#pragma once

#include <QComboBox>
#include <QItemDelegate>

class MComboBox;

// Paints the popup list's items in the toolkit palette, the focus rectangle optional.
class MComboBoxDelegate : public QItemDelegate
{
public:
    MComboBoxDelegate(MComboBox *comboBox, QObject *parent);

    virtual void setupStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const override;

private:
    MComboBox *m_comboBox;
};

// The drop-down list with thin scroll bars and palette-coloured items.
class MComboBox : public QComboBox
{
public:
    explicit MComboBox(QWidget *parent = nullptr);

    bool drawItemFocusRect() const { return m_drawItemFocusRect; }
    void setDrawItemFocusRect(bool draw);

private:
    bool m_drawItemFocusRect = true;
};
