/*
 * Loads the golden table into read rows and write rows, once per process, and spells values and
 * statuses the way the table does for failure messages. Load goes line by line: the first tab
 * field picks the kind of row, and small parsers return false on text they refuse. The first
 * malformed line ends the load with error set and the earlier rows kept, so a caller has to check
 * error before relying on the rows.
 */
#include "golden_table.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace golden {

namespace {

// Gives one field more than there are tabs: an empty line yields one empty field, and two tabs in
// a row keep an empty column, so field counts stay meaningful.
std::vector<std::string> SplitTabs(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // With no tab left, npos - start is just a large count, which substr cuts at the end of
        // the line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// "eeee:mmmmmmmmmmmmmmmm": sign and exponent field, then the 64-bit significand,
// in hex, exactly as the value's bits; the text is exact on every C runtime.
bool ParseBits(const std::string &text, Extended &value)
{
    // Four digits, the colon and sixteen digits make 21 characters; upper-case hex is refused.
    if (text.size() != 21 || text[4] != ':' || text.find_first_not_of("0123456789abcdef:") != std::string::npos)
        return false;
    const auto field = static_cast<std::uint16_t>(std::stoul(text.substr(0, 4), nullptr, 16));
    const std::uint64_t significand = std::stoull(text.substr(5), nullptr, 16);
    value = Extended::FromBits(field, significand);
    return true;
}

// The table writes control bytes and the backslash as \xHH.
bool Unescape(const std::string &text, std::string &out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 3 >= text.size() || text[i + 1] != 'x' ||
            text.substr(i + 2, 2).find_first_not_of("0123456789abcdef") != std::string::npos)
            return false;
        out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
        // Lands on the second hex digit, and the loop's ++i steps past it: an escape at 0
        // continues at 4.
        i += 3;
    }
    return true;
}

bool ParseStatus(const std::string &text, ReadStatus &status)
{
    if (text == "ok")
        status = ReadStatus::Ok;
    else if (text == "syntax")
        status = ReadStatus::SyntaxError;
    else if (text == "overflow")
        status = ReadStatus::Overflow;
    else
        return false;
    return true;
}

constexpr std::size_t kWriteFields = 12;

// The build's path, unless TRUBA_NUMBER_GOLDEN names another (a Windows
// build run where that path does not resolve).
std::string TablePath()
{
    const char *path = std::getenv("TRUBA_NUMBER_GOLDEN");
    // A variable set to nothing counts as unset. The quoted name above is the environment
    // variable, the bare one here a macro, which is not expanded inside quotes.
    return path != nullptr && *path != '\0' ? path : TRUBA_NUMBER_GOLDEN;
}

Table Load()
{
    Table table;
    const std::string path = TablePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        table.error = "cannot open " + path;
        return table;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')  // a checkout with Windows line ends
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = SplitTabs(line);
        const auto bad = [&] {
            table.error = "line " + std::to_string(number) + " is malformed: " + line.substr(0, 80);
        };
        if (f[0] == "r" && f.size() == 4) {
            ReadRow row{number, {}, ReadStatus::Ok, 0};
            // The status is parsed before the last field because it decides what that field must
            // hold: bits for ok, otherwise a lone "-", which leaves the value at 0.
            if (!Unescape(f[1], row.text) || !ParseStatus(f[2], row.status) ||
                (row.status == ReadStatus::Ok ? !ParseBits(f[3], row.value) : f[3] != "-")) {
                bad();
                return table;
            }
            table.reads.push_back(std::move(row));
        } else if (f[0] == "w" && f.size() == kWriteFields) {
            // The whole split line is kept, tag included, so indexes into fields equal the table's
            // column numbers.
            WriteRow row{number, 0, f};
            if (!ParseBits(f[1], row.value)) {
                bad();
                return table;
            }
            table.writes.push_back(std::move(row));
        } else {
            bad();
            return table;
        }
    }
    return table;
}

}  // namespace

const Table &Golden()
{
    static const Table table = Load();
    return table;
}

std::string Bits(Extended value)
{
    // HexBits writes upper-case digits, the table lower-case ones.
    std::string out = HexBits(value);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char *StatusName(ReadStatus status)
{
    return status == ReadStatus::Ok ? "ok" : status == ReadStatus::Overflow ? "overflow" : "syntax";
}

}  // namespace golden
