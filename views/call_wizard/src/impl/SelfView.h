#pragma once

#include <QWidget>

class ViewContext;

namespace call_wizard_impl {

// My own live picture in the room inside a 1-pixel grey frame.
class SelfView : public QWidget
{
    Q_OBJECT

public:
    SelfView(qint64 roomId, ViewContext *viewContext, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace call_wizard_impl
