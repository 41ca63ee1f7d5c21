// Every byte to a stream (standard output, standard error, a pipe): a short
// write is continued and an interrupted one retried.
#pragma once

#include <string_view>

namespace files {

// 0 when every byte went, otherwise the errno of the failure (EIO for a
// write that took nothing).
int writeAll(int fd, std::string_view bytes);

}  // namespace files
