// The lines every program prints under its version, as GNU tools do.
#pragma once

#include <string_view>

namespace editions {

inline constexpr std::string_view licenceNotice =
    "Copyright (c) 2026 The Radio Beam Pointer developers\n"
    "License MIT <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace editions
