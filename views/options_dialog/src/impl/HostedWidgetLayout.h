#pragma once

class OptionsPage;
class QWidget;

namespace options_dialog_impl {

// Lays a page out around the one widget it hosts, and takes the hosted widget's window
// title as the page's title.
void hostOnPage(OptionsPage *page, QWidget *hosted);

} // namespace options_dialog_impl
