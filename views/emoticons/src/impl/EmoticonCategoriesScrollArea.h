#pragma once

#include "widgets/common/MScrollArea.h"

#include <QList>

class QHBoxLayout;

namespace emoticons_impl {

class EmoticonsCategoryWidget;

// The horizontal bar of category icons; the wheel scrolls it sideways.
class EmoticonCategoriesScrollArea : public MScrollArea
{
    Q_OBJECT

public:
    explicit EmoticonCategoriesScrollArea(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void addEmoticonsCategoryWidget(EmoticonsCategoryWidget *widget);
    // Selects by index without scrolling; an index out of range selects none.
    void selectCategory(int index);

    void setIconSizeInDip(int size);
    int iconSizeInDip() const { return m_iconSizeInDip; }
    void setSpacingInDip(int spacing);
    int spacingInDip() const { return m_spacingInDip; }
    int selectedCategoryIndex() const { return m_selectedIndex; }
    EmoticonsCategoryWidget *emoticonsCategoryWidgetAt(int index) const { return m_widgets.value(index); }
    int emoticonsCategoryWidgetsCount() const { return int(m_widgets.size()); }

signals:
    void categorySelected(int index);

public slots:
    // A category icon was clicked; runs also for the selected one.
    void onCategorySelected(const QString &name);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void resizeContent();

    QList<EmoticonsCategoryWidget *> m_widgets;
    QHBoxLayout *m_layout;
    int m_iconSizeInDip = 0;
    int m_spacingInDip = 10;
    int m_selectedIndex = -1;
};

} // namespace emoticons_impl
