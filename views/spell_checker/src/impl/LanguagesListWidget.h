#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

class LayoutFitter;
class MCheckBox;

namespace spell_checker_impl {

// The content of the "Choose Languages" window: one check box per dictionary, in
// name order, filled down the columns of a grid of three, two or one columns,
// whichever is the widest that fits.
class LanguagesListWidget : public QWidget
{
    Q_OBJECT

public:
    LanguagesListWidget(const QMap<QString, bool> &languages, QWidget *parent);

    QMap<QString, bool> languages() const;
    const QList<MCheckBox *> &checkBoxes() const { return m_checkBoxes; }
    void relayout(int columnCount);

    QSize sizeHint() const override;

signals:
    void changed();

private:
    QList<MCheckBox *> m_checkBoxes;
    LayoutFitter *m_layoutFitter;
};

} // namespace spell_checker_impl
