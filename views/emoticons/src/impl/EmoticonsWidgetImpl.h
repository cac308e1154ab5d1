/*
 * Declares the emoticon panel that joins a list area and a category bar, so that callers can set
 * the sizes of both through one widget.
 */
#pragma once

#include "EmoticonsWidget.h"

namespace emoticons_impl {

class EmoticonCategoriesScrollArea;
class EmoticonListScrollArea;

class EmoticonsWidgetImpl : public EmoticonsWidget
{
    Q_OBJECT

public:
    explicit EmoticonsWidgetImpl(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setEmoticonsSizeInDip(int size) override;
    void setCategoryIconSizeInDip(int size) override;

    EmoticonListScrollArea *listArea() const { return m_listArea; }
    EmoticonCategoriesScrollArea *categoryBar() const { return m_categoryBar; }

public slots:
    void refreshPalette();

private:
    // Both areas are created in the constructor as children of this widget, which deletes them.
    EmoticonListScrollArea *m_listArea;
    EmoticonCategoriesScrollArea *m_categoryBar;
};

} // namespace emoticons_impl
