#pragma once

#include <QMargins>

class MGroupBox;
class QVBoxLayout;
class QWidget;

namespace options_dialog_impl {

// The layout shapes shared by the pages: a page column with zero margins and the given
// gap between its groups, and a group box whose column has only a top margin.
QVBoxLayout *createPageLayout(QWidget *page, int spacingInDip);
QVBoxLayout *createGroupLayout(MGroupBox *groupBox, int topMarginInDip = 4);
// Group boxes of text fields are kept this narrow.
constexpr int MaxTextFieldGroupWidthInDip = 320;

} // namespace options_dialog_impl
