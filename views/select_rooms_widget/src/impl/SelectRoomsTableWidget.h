#pragma once

#include <QWidget>

class PileWidget;

namespace select_rooms_widget_impl {

class ViewModel;

// The widget form's table: per room type (Private, then Public) a heading and the
// matching rooms as check boxes in rows of as many columns as the width allows (one per
// 160 dip, 1 to 10); "No chat rooms found" when nothing matches. Virtualised.
class SelectRoomsTableWidget : public QWidget
{
    Q_OBJECT

public:
    SelectRoomsTableWidget(ViewModel *viewModel, QWidget *parent);

    PileWidget *pile() const { return m_pile; }
    int columnCount() const { return m_columnCount; }
    int numberOfColumnsForWidth(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ViewModel *m_viewModel;
    PileWidget *m_pile;
    int m_columnCount = 0;
};

} // namespace select_rooms_widget_impl
