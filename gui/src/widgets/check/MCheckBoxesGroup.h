#pragma once

#include "widgets/check/MCheckBox.h"

#include <QList>
#include <QObject>
#include <QPointer>

// Decides the checking of a set of check boxes of any mode, normally to make them
// exclusive like radio buttons whatever their parents; reports clicks and changes.
class MCheckBoxesGroup : public QObject
{
    Q_OBJECT

public:
    explicit MCheckBoxesGroup(QObject *parent = nullptr);
    MCheckBoxesGroup(const QList<MCheckBox *> &checkBoxes, QObject *parent = nullptr);

    void addCheckBox(MCheckBox *checkBox);
    void removeCheckBox(MCheckBox *checkBox);
    const QList<MCheckBox *> &checkBoxes() const { return m_checkBoxes; }
    MCheckBox *checkedCheckBox() const;
    bool isExclusive() const { return m_exclusive; }
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }
    void setChecked(MCheckBox *checkBox, bool checked, bool animated);
    void handleCheckBoxClicked(MCheckBox *checkBox);

signals:
    void checkBoxClicked(MCheckBox *checkBox);
    void checkBoxToggled(MCheckBox *checkBox, bool isChecked);

private slots:
    void onCheckBoxToggled(bool isChecked);

private:
    QList<MCheckBox *> m_checkBoxes;
    bool m_exclusive = true;
};

// An expander: a rotary switch with a text whose state shows or hides a target widget.
class MAccordion : public MCheckBox
{
    Q_OBJECT

public:
    explicit MAccordion(const QString &text, QWidget *parent = nullptr);
    explicit MAccordion(QWidget *parent = nullptr);

    void setTargetWidget(QWidget *target);

public slots:
    void adjust();

private:
    QPointer<QWidget> m_target;
};
