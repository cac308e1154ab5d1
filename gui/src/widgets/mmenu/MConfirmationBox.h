#pragma once

#include "widgets/mmenu/MMenu.h"

class MCheckBox;
class QLabel;

// The question and the optional "I know what I'm doing" check box of a confirmation box.
class MConfirmationBoxBodyWidget : public QWidget
{
    Q_OBJECT

public:
    // Plain text: outside values need no escaping.
    MConfirmationBoxBodyWidget(const QString &text, QWidget *parent);

    void setPreConfirmationEnabled(bool enabled);
    // Ticked, or not shown at all.
    bool isPreconfirmed() const;

    QLabel *textLabel() const { return m_textLabel; }
    MCheckBox *preConfirmationCheckBox() const { return m_checkBox; }

    QSize sizeHint() const override { return minimumSizeHint(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void refreshRequested();

public slots:
    void applyPalette();

private:
    QLabel *m_textLabel;
    MCheckBox *m_checkBox;
};

// Asks to confirm one step: a centred menu with a title, the question and Yes / Cancel.
// Yes emits confirmed() once; every other way out emits nothing.
class MConfirmationBox : public MMenu
{
    Q_OBJECT

public:
    MConfirmationBox(const QString &title, const QString &text, QWidget *parent);

    void setDestructive(bool destructive);
    void setPreConfirmationEnabled(bool enabled);
    bool isPreconfirmed() const;

    MConfirmationBoxBodyWidget *body() const { return m_body; }
    MAction *yesAction() const { return m_yesAction; }
    MAction *cancelAction() const { return m_cancelAction; }

    // Enables Yes exactly when preconfirmed; subclasses add their own conditions.
    virtual void refresh();

signals:
    void confirmed();

protected:
    MConfirmationBoxBodyWidget *m_body;
    MAction *m_yesAction;
    MAction *m_cancelAction;
};
