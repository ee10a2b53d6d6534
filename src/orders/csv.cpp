#include "orders/csv.h"

#include <array>

#include "orders/utf8.h"

namespace truba::orders {

namespace {

constexpr int kEnd = -1;
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kMaxFirstLine = 1024 * 1024;
constexpr std::size_t kMaxFieldCharacters = 32767;
constexpr char kCandidates[] = {';', '\t', ','};

// Windows-1251's upper half below the letters (0x80-0xBF); 0 where it has no
// character (0x98).
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402,
    0x0403,
    0x201A,
    0x0453,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x20AC,
    0x2030,
    0x0409,
    0x2039,
    0x040A,
    0x040C,
    0x040B,
    0x040F,
    0x0452,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x0000,
    0x2122,
    0x0459,
    0x203A,
    0x045A,
    0x045C,
    0x045B,
    0x045F,
    0x00A0,
    0x040E,
    0x045E,
    0x0408,
    0x00A4,
    0x0490,
    0x00A6,
    0x00A7,
    0x0401,
    0x00A9,
    0x0404,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x0407,
    0x00B0,
    0x00B1,
    0x0406,
    0x0456,
    0x0491,
    0x00B5,
    0x00B6,
    0x00B7,
    0x0451,
    0x2116,
    0x0454,
    0x00BB,
    0x0458,
    0x0405,
    0x0455,
    0x0457,
};

// The length of the valid UTF-8 sequence at i, or 0 (overlong forms,
// surrogates and values past U+10FFFF are not valid).
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, char32_t &c)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// UTF-8 with every invalid byte turned into U+FFFD.
std::string ValidUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8SequenceAt(s, i, c);
        if (length == 0) {
            AppendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
    }
    return out;
}

bool HasHighByte(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '"'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8SequenceAt(bytes, i, c);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string FromWindows1251(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80)
            out += byte;
        else if (b >= 0xC0)
            AppendUtf8(out, 0x0410 + (b - 0xC0));
        else if (kUpperHalf[b - 0x80] != 0)
            AppendUtf8(out, kUpperHalf[b - 0x80]);
        else
            AppendUtf8(out, 0xFFFD);
    }
    return out;
}

std::string ToWindows1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        std::size_t length = Utf8SequenceAt(utf8, i, c);
        if (length == 0) {
            length = 1;
            c = 0xFFFD;
        }
        i += length;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0x0410 && c <= 0x044F) {
            out += static_cast<char>(0xC0 + (c - 0x0410));
        } else {
            char byte = '?';
            for (std::size_t k = 0; k < kUpperHalf.size(); ++k)
                if (kUpperHalf[k] != 0 && kUpperHalf[k] == c)
                    byte = static_cast<char>(0x80 + k);
            out += byte;
        }
    }
    return out;
}

void AppendCsvField(std::string &out, std::string_view text, char separator)
{
    bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    for (std::size_t i = 0; i < text.size() && !quote; ++i) {
        const char c = text[i];
        quote = c == separator || c == '"' || c == '\r' || c == '\n';
    }
    if (!quote) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string CsvField(std::string_view text, char separator)
{
    std::string out;
    AppendCsvField(out, text, separator);
    return out;
}

CsvReader::CsvReader(ByteSource &in, bool (*isColumnName)(std::string_view))
    : in_(in)
    , isColumnName_(isColumnName)
    , buffer_(kChunk)
{
}

int CsvReader::Get()
{
    if (pushed_ != -2) {
        const int c = pushed_;
        pushed_ = -2;
        return c;
    }
    if (replayingFirstLine_) {
        if (firstLinePos_ < firstLine_.size())
            return static_cast<unsigned char>(firstLine_[firstLinePos_++]);
        replayingFirstLine_ = false;
        firstLine_ = std::string();
    }
    if (pos_ == end_) {
        end_ = in_.Read(buffer_.data(), buffer_.size());
        pos_ = 0;
        if (end_ == 0)
            return kEnd;
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
}

void CsvReader::Unget(int c)
{
    pushed_ = c;
}

// The header, the first line with more than separators and spaces (as the
// records skip such lines), decides the separator: it is read ahead (up to its
// line end, within a bound) and then read again.
void CsvReader::DetectSeparator()
{
    started_ = true;
    std::size_t lineStart = 0;
    bool quoted = false;  // a line end inside quotes is part of a name
    for (int c = Get(); c != kEnd; c = Get()) {
        firstLine_ += static_cast<char>(c);
        if (firstLine_.size() >= kMaxFirstLine)
            break;
        quoted = quoted != (c == '"');
        if (!quoted && (c == '\n' || c == '\r')) {
            const bool mark = lineStart == 0 && firstLine_.compare(0, 3, "\xEF\xBB\xBF") == 0;
            if (firstLine_.find_first_not_of(" \t;,\r\n", mark ? 3 : lineStart) != std::string::npos)
                break;
            lineStart = firstLine_.size();
        }
    }
    if (firstLine_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        firstLine_.erase(0, 3);
        encoding_ = Encoding::Utf8;
        lineStart = lineStart >= 3 ? lineStart - 3 : 0;
    }
    const std::string_view header = std::string_view(firstLine_).substr(lineStart);
    const std::string line = IsUtf8(header) ? std::string(header) : FromWindows1251(header);
    int best = 0;
    for (char candidate : kCandidates) {
        int names = 0;
        std::size_t start = 0;
        bool quoted = false;
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] == '"')
                quoted = !quoted;
            if (i == line.size() || (line[i] == candidate && !quoted)) {
                names += isColumnName_(Trimmed(std::string_view(line).substr(start, i - start))) ? 1 : 0;
                start = i + 1;
            }
        }
        if (names > best) {
            best = names;
            separator_ = candidate;
        }
    }
    replayingFirstLine_ = true;
    firstLinePos_ = 0;
}

bool CsvReader::ReadRaw(CsvRecord &record, std::string &field)
{
    record.fields.clear();
    record.tooLong = false;
    record.line = line_;
    field.clear();
    bool quoted = false;
    bool atFieldStart = true;
    bool any = false;
    const auto endField = [&] {
        if (record.fields.size() < kMaxFields)
            record.fields.push_back(field);
        else
            record.tooLong = true;
        field.clear();
        atFieldStart = true;
    };
    const auto append = [&](int c) {
        if (field.size() < kMaxFieldBytes)
            field += static_cast<char>(c);
        else
            record.tooLong = true;
    };
    for (;;) {
        const int c = Get();
        if (c == kEnd) {
            if (!any)
                return false;
            endField();
            return true;
        }
        any = true;
        if (quoted) {
            if (c == '"') {
                const int next = Get();
                if (next == '"') {
                    append('"');
                } else {
                    quoted = false;
                    Unget(next);
                }
                continue;
            }
            if (c == '\n') {
                ++line_;
            } else if (c == '\r') {
                const int next = Get();
                Unget(next);
                if (next != '\n')
                    ++line_;
            }
            append(c);
            continue;
        }
        if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            continue;
        }
        if (c == separator_) {
            endField();
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r') {
                const int next = Get();
                if (next != '\n')
                    Unget(next);
            }
            ++line_;
            endField();
            return true;
        }
        append(c);
        atFieldStart = false;
    }
}

void CsvReader::Decode(CsvRecord &record)
{
    if (encoding_ == Encoding::Undecided) {
        bool high = false;
        bool utf8 = true;
        for (const std::string &field : record.fields) {
            high = high || HasHighByte(field);
            utf8 = utf8 && IsUtf8(field);
        }
        if (high)
            encoding_ = utf8 ? Encoding::Utf8 : Encoding::Windows1251;
    }
    for (std::string &field : record.fields) {
        if (HasHighByte(field))
            field = encoding_ == Encoding::Windows1251 ? FromWindows1251(field) : ValidUtf8(field);
        // Counted for plain ASCII too: a byte is a character there.
        if (field.size() > kMaxFieldCharacters && CodePoints(field) > kMaxFieldCharacters)
            record.tooLong = true;
    }
}

bool CsvReader::Next(CsvRecord &record)
{
    if (!started_)
        DetectSeparator();
    std::string field;
    for (;;) {
        if (!ReadRaw(record, field))
            return false;
        // A blank line, or one of empty cells as spreadsheets write them.
        bool blank = true;
        for (const std::string &cell : record.fields)
            blank = blank && cell.empty();
        if (blank)
            continue;
        Decode(record);
        return true;
    }
}

}  // namespace truba::orders
