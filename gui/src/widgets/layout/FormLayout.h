#pragma once

#include <QList>
#include <QVBoxLayout>

// The vertical layout of small form dialogs: 18 dip margins, 14 dip spacing, a 240 dip
// minimum width, an optional fixed width hint and rows of buttons at the bottom.
class FormLayout : public QVBoxLayout
{
public:
    explicit FormLayout(QWidget *parent);

    void setWidthHint(int width) { m_widthHint = width; }
    int widthHint() const { return m_widthHint; }
    void addButtonBar(const QList<QWidget *> &widgets);
    void addButtonBar(QWidget *w1, QWidget *w2 = nullptr, QWidget *w3 = nullptr, QWidget *w4 = nullptr,
                      QWidget *w5 = nullptr);

    QSize minimumSize() const override;
    QSize sizeHint() const override;

private:
    int m_minimumWidth;
    int m_widthHint = -1;
};
