#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class MTextField;

// The supporting text under a text field's editor, shown while the editor has focus.
class MTextFieldSupportBar : public QWidget
{
    Q_OBJECT

public:
    explicit MTextFieldSupportBar(QWidget *parent = nullptr);

    void setSupportingText(const QString &text, const QColor &color);
    void setCollapsed(bool collapsed);
    QColor colorToUse() const;
    QString supportingText() const { return m_text; }
    bool isCollapsed() const { return m_collapsed; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void heightForWidthChanged();

private:
    void refresh();

    QString m_text;
    QColor m_color;
    bool m_collapsed = true;
};

// Floats over a text field's editor in the field's parent: the required-field asterisk,
// the tinted frame and the support bar. Ignores the mouse.
class MTextFieldOverlay : public QWidget
{
public:
    MTextFieldOverlay(MTextField *field, QWidget *parent);

    void setSupportingText(const QString &text, const QColor &color);
    // Called by a field being destroyed: stop watching it and go later.
    void releaseField();
    void setAsteriskDrawn(bool drawn);
    bool isAsteriskDrawn() const { return m_asteriskDrawn; }
    QColor frameColor() const { return m_frameColor; }
    MTextFieldSupportBar *supportBar() const { return m_supportBar; }
    QRect editorGeometryInParent() const;
    QRect editorGeometryInThisOverlay() const;
    void adjustGeometry();
    QImage createAsteriskImage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<MTextField> m_field;
    MTextFieldSupportBar *m_supportBar;
    QColor m_frameColor;
    bool m_asteriskDrawn = false;
};
