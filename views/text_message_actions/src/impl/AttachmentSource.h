#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <variant>

namespace text_message_actions_impl {

// What is to be attached: an image (saved as PNG), a text (saved as a text file) or
// local files.
using AttachmentSource = std::variant<QImage, QString, QList<QString>>;

} // namespace text_message_actions_impl
