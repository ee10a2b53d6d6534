#include "orders/look_alike.h"

#include <array>
#include <cstdint>

#include "orders/utf8.h"

namespace truba::orders {

namespace {

struct LookAlike {
    char32_t cyrillic;  // upper case
    char latin;
};

constexpr std::array<LookAlike, 12> kLookAlikes = {{
    {U'А', 'A'},
    {U'В', 'B'},
    {U'Е', 'E'},
    {U'К', 'K'},
    {U'М', 'M'},
    {U'Н', 'H'},
    {U'О', 'O'},
    {U'Р', 'P'},
    {U'С', 'C'},
    {U'Т', 'T'},
    {U'Х', 'X'},
    {U'У', 'Y'},
}};

char32_t UpperCase(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - U'a' + U'A';
    if (c >= U'а' && c <= U'я')
        return c - U'а' + U'А';
    if (c == U'ё')
        return U'Ё';
    return c;
}

}  // namespace

std::string FoldedName(std::string_view name)
{
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);

    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // Only one- and two-byte sequences hold the letters folded here; any
        // other byte is copied as it is.
        if (lead >= 0xC0 && lead < 0xE0 && i + 1 < name.size() &&
            (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
            char32_t c = UpperCase(static_cast<char32_t>(((lead & 0x1F) << 6) | (name[i + 1] & 0x3F)));
            bool replaced = false;
            for (const LookAlike &pair : kLookAlikes)
                if (pair.cyrillic == c) {
                    out += pair.latin;
                    replaced = true;
                }
            if (!replaced)
                AppendUtf8(out, c);
            i += 2;
        } else {
            out += lead < 0x80 ? static_cast<char>(UpperCase(lead)) : name[i];
            ++i;
        }
    }
    return out;
}

}  // namespace truba::orders
