#pragma once

#include "widgets/line_edit/MLineEdit.h"

namespace search_view_kit_impl {

class SearchTextLineEditToolBar;

// The search field with its tool bar inside, on the right.
class SearchTextLineEdit : public MLineEdit
{
public:
    explicit SearchTextLineEdit(QWidget *parent);

    SearchTextLineEditToolBar *toolBar() const { return m_toolBar; }

    void setCurrentMatchInfo(int index, int count);
    void setProcessingAnimationVisible(bool visible);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutToolBar();

    SearchTextLineEditToolBar *m_toolBar;
};

} // namespace search_view_kit_impl
