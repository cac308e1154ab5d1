#pragma once

#include <QWidget>

#include <utility>

class MSpinBoxPrivate;

namespace mspinbox_impl {
class MSpinBoxTextView;
}

// Integer spin box: the value as centred text between two step buttons, side by side
// (horizontal) or stacked (vertical). Steps by button, Up/Down keys or wheel, keeps
// stepping while held, optionally wraps around, and optionally accepts typed values.
class MSpinBox : public QWidget
{
    Q_OBJECT

public:
    explicit MSpinBox(QWidget *parent = nullptr);
    ~MSpinBox() override;

    int value() const;
    void setValue(int value);

    int minimum() const;
    int maximum() const;
    std::pair<int, int> range() const;
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setRange(int minimum, int maximum);
    void setRange(const std::pair<int, int> &range);

    int singleStep() const;
    void setSingleStep(int step);

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    bool isEditable() const;
    void setEditable(bool editable);

    bool useSpinLoop() const;
    void setUseSpinLoop(bool use);

    virtual QString textFromValue(int value) const;

    // Test and subclass access to the parts.
    MSpinBoxPrivate *d() const { return m_d; }

public slots:
    void stepUp();
    void stepDown();

signals:
    void valueChanged(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class MSpinBoxPrivate;
    friend class mspinbox_impl::MSpinBoxTextView;
    MSpinBoxPrivate *m_d;
};
