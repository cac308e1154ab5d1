#pragma once

#include <QString>
#include <QtGlobal>

namespace options_dialog_impl {

// A port typed into a field: the trimmed text as a decimal number of 0 to 65535; any
// other text gives 0.
quint16 portFromText(const QString &text);

} // namespace options_dialog_impl
