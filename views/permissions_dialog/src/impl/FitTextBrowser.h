#pragma once

#include <QTextBrowser>

namespace permissions_dialog_impl {

// A read-only rich text whose height follows its content; a click on a link only emits
// anchorClicked. Links take the palette's link colour, also after a scheme change.
class FitTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit FitTextBrowser(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool event(QEvent *event) override;

    void updateStyleSheet();
};

} // namespace permissions_dialog_impl
