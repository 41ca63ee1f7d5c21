#include "console/core/number_format.hpp"

namespace console {
// Filled in below; first a placeholder so the library links.
}  // namespace console
