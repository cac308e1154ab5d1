#pragma once

#include "widgets/label/MLabel.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class AbstractInputValidator;
class MTextFieldOverlay;

// The labelled input field of every form: a single- or multi-line editor with a caption,
// tool, info, leading and trailing widgets, an optional validator whose verdict is shown
// as a required-field asterisk, a tinted frame and a supporting text, and its own
// context menu.
class MTextField : public QWidget
{
    Q_OBJECT

public:
    enum EditorType {
        SingleLineEditor = 0,
        MultiLineEditor = 1,
    };

    MTextField(EditorType type, QWidget *parent);
    explicit MTextField(QWidget *parent);
    ~MTextField() override;

    QString text() const;
    void setText(const QString &text);
    void selectAll();
    void setSelection(int start, int length);
    void setMaxLength(int length);
    void setEchoMode(QLineEdit::EchoMode mode);
    QLineEdit::EchoMode echoMode() const;
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    void setLabelText(const QString &text);
    void setLeadingWidget(QWidget *widget);
    void setTrailingWidget(QWidget *widget);
    void setToolWidget(QWidget *widget);
    void setInfoWidget(QWidget *widget);
    void setInfoText(const QString &text);
    void setInputValidator(AbstractInputValidator *validator);
    bool isTextValid() const;
    void setErrorText(const QString &text);
    void setFocusLater();

    void setVisible(bool visible) override;

    QWidget *editor() const { return m_editor; }
    MLabel *caption() const { return m_caption; }
    QWidget *infoWidget() const { return m_infoWidget; }
    MTextFieldOverlay *overlay() const;
    // The height the supporting text takes below the editor, over whatever the parent
    // lays out there; 0 while none is shown. A form that holds more below the field
    // keeps this much room free.
    int supportingTextHeight() const;

    virtual void createContextMenu(const QPoint &globalPos);

signals:
    void textChanged(const QString &text);
    void returnPressed();
    void supportingTextHeightChanged();

private:
    void adjustStyle();
    void relayout();
    void adjust();
    void onTextChanged();
    void copyFullTextOrSelectionToClipboard();
    void replaceWidget(QPointer<QWidget> &slot, QWidget *widget);

    QPointer<MLabel> m_caption;
    QPointer<QWidget> m_toolWidget;
    QPointer<QWidget> m_infoWidget;
    QWidget *m_editor;
    QPointer<QWidget> m_leadingWidget;
    QPointer<QWidget> m_trailingWidget;
    QPointer<AbstractInputValidator> m_validator;
    QPointer<MTextFieldOverlay> m_overlay;
};
