// The project's name, version and licence notice for --version.
#pragma once

#include <string_view>

namespace console {

inline constexpr std::string_view projectName = "Radio Beam Pointer";
inline constexpr std::string_view projectVersion = RBP_PROJECT_VERSION;
inline constexpr std::string_view licenceNotice =
    "Copyright (c) 2026 The Radio Beam Pointer developers\n"
    "License MIT <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace console
