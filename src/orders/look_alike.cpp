#include "orders/look_alike.h"

#include <array>
#include <cstdint>
#include <utility>

namespace truba::orders {

namespace {

// The Latin letter each upper-case Cyrillic letter from А to Я looks like,
// or 0: one step per letter instead of a search.
constexpr std::array<char, 32> kLatinOf = [] {
    constexpr std::array<std::pair<char32_t, char>, 12> kLookAlikes = {{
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
    std::array<char, 32> latin{};
    for (const auto &[cyrillic, letter] : kLookAlikes)
        latin[cyrillic - U'А'] = letter;
    return latin;
}();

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

// The Latin look-alike of an upper-case letter; 0 when it has none.
char LatinOf(char32_t upper)
{
    return upper >= U'А' && upper <= U'Я' ? kLatinOf[upper - U'А'] : 0;
}

// Folds name into put, a byte at a time; stops with false as soon as put
// takes no more.
template <typename Put> bool Fold(std::string_view name, Put put)
{
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);

    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // Only one- and two-byte sequences hold the letters folded here; any
        // other byte is copied as it is.
        if (lead >= 0xC0 && lead < 0xE0 && i + 1 < name.size() &&
            (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
            const char32_t c = UpperCase(static_cast<char32_t>(((lead & 0x1F) << 6) | (name[i + 1] & 0x3F)));
            if (const char latin = LatinOf(c); latin != 0) {
                if (!put(latin))
                    return false;
            } else if (c < 0x80) {
                // An overlong sequence of an ASCII letter: written short.
                if (!put(static_cast<char>(c)))
                    return false;
            } else if (!put(static_cast<char>(0xC0 | (c >> 6))) || !put(static_cast<char>(0x80 | (c & 0x3F)))) {
                return false;
            }
            i += 2;
        } else {
            if (!put(lead < 0x80 ? static_cast<char>(UpperCase(lead)) : name[i]))
                return false;
            ++i;
        }
    }
    return true;
}

}  // namespace

std::string FoldedName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    Fold(name, [&out](char c) {
        out += c;
        return true;
    });
    return out;
}

std::optional<std::string_view> FoldedNameIn(std::string_view name, std::span<char> buffer)
{
    std::size_t size = 0;
    const bool fits = Fold(name, [&](char c) {
        if (size == buffer.size())
            return false;
        buffer[size++] = c;
        return true;
    });
    if (!fits)
        return std::nullopt;
    return std::string_view(buffer.data(), size);
}

}  // namespace truba::orders
