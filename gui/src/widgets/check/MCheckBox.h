/*
 * Declares a widget that pairs a picture of a two-way state with a buddy widget and reports
 * changes through toggled. The picture is a separate figure object holding its own checked flag,
 * so control and picture have to be kept in step. When the box belongs to a group, the group reads
 * the state through isChecked and changes it through the private doSetChecked, one member at a
 * time.
 */
#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

class MCheckBoxesGroup;
class MouseClickWatcher;

namespace mcheck_box_impl {
class AbstractSwitchFigure;
}

// The toolkit's one two-state control: a check box, radio button, toggle switch, rotary
// switch (disclosure triangle) or up-down switch (chevron), chosen by its mode; a figure
// and an optional buddy (normally a word-wrapping label) side by side.
class MCheckBox : public QWidget
{
    Q_OBJECT

public:
    enum Mode {
        CheckBox = 0,
        RadioButton = 1,
        ToggleSwitch = 2,
        RotarySwitch = 3,
        UpDownSwitch = 4,
    };
    Q_ENUM(Mode)

    MCheckBox(Mode mode, const QString &text, QWidget *parent = nullptr);
    MCheckBox(const QString &text, QWidget *parent = nullptr);
    explicit MCheckBox(QWidget *parent = nullptr);
    MCheckBox(Mode mode, QWidget *parent);

    Mode mode() const { return m_mode; }
    QString text() const;
    QWidget *buddy() const { return m_buddy; }
    // Setting the current buddy again changes nothing.
    void setBuddy(QWidget *buddy);
    void setBuddyAlignment(Qt::Alignment alignment);
    void setFigureVerticalAlignment(Qt::Alignment alignment);
    void setMarginsInDip(const QMargins &margins);
    void setWordWrapEnabled(bool enabled);
    void setBackgroundHighlightOnMouseHoverEnabled(bool enabled);
    void setBackgroundHighlightOnMousePressEnabled(bool enabled);
    bool isChecked() const;
    MCheckBoxesGroup *group() const;
    mcheck_box_impl::AbstractSwitchFigure *figure() const { return m_figure; }
    MouseClickWatcher *clickWatcher() const { return m_watcher; }

public slots:
    void setText(const QString &text);
    void setChecked(bool isChecked);
    void toggle();
    // The parameter type is written with its class because moc records the signature as spelled,
    // and string-based connections compare that spelling.
    void setMode(MCheckBox::Mode mode);

signals:
    void toggled(bool isChecked);

protected slots:
    virtual void onClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The group sets m_group and calls doSetChecked directly, so the rules of membership and
    // exclusiveness live in the group.
    friend class MCheckBoxesGroup;

    void relayout();
    void recreateFigure();
    void doSetChecked(bool checked, bool animated);
    void doSetFigureChecked(bool checked, bool animated);
    void doSetCheckedAutoExclusive(bool checked, bool animated);

    Mode m_mode;
    mcheck_box_impl::AbstractSwitchFigure *m_figure = nullptr;
    QWidget *m_buddy = nullptr;
    Qt::Alignment m_buddyAlignment = Qt::AlignTop;
    Qt::Alignment m_figureAlignment = Qt::AlignTop;
    QMargins m_margins;
    // The group does not own its boxes and does not reset this pointer when it is destroyed.
    // QPointer turns null by itself then, so a box can outlive its group.
    QPointer<MCheckBoxesGroup> m_group;
    MouseClickWatcher *m_watcher = nullptr;
};

Q_DECLARE_METATYPE(MCheckBox::Mode)
