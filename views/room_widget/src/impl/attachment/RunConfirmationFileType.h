#pragma once

namespace room_widget_impl {

enum class RunConfirmationFileType : int {
    Executable = 0, // runs as a program: the executable permission or an executable content type
    Installer = 1,  // the suffix names an installer or package format
};

} // namespace room_widget_impl
