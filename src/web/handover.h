#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

namespace truba::web {

// An answer for the page: a copy of the text in memory from malloc, which
// the page frees; nullptr when there is no memory for it.
inline char *Handover(const std::string &text)
{
    char *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace truba::web
