#pragma once

#include <QString>

namespace application_logger_impl {

// Creates `path` with its missing parents; the folder itself is made readable by the
// owner only (mode 0700). `ownFolder`: the folder belongs to the logger, so an existing
// one is narrowed to 0700 as well. False when the folder does not exist afterwards.
bool ensurePrivateFolder(const QString &path, bool ownFolder);

} // namespace application_logger_impl
