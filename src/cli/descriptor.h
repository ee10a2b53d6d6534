#pragma once

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace truba::cli {

// Closes a file descriptor: 0, or -1 with errno set.
inline int CloseDescriptor(int descriptor)
{
#ifdef _WIN32
    return _close(descriptor);
#else
    return close(descriptor);
#endif
}

}  // namespace truba::cli
