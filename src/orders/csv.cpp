#include "orders/csv.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "orders/utf8.h"

namespace truba::orders {

namespace {

constexpr std::size_t kFirstChunk = 4 * 1024;
constexpr std::size_t kChunk = 64 * 1024;
constexpr char kCandidates[] = {';', '\t', ','};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Runs of bytes are scanned eight at a time: a word with none of the bytes
// looked for (or none above 0x7F) is passed over whole.
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The eight bytes at `at` as a word whose lowest byte is the first, whatever
// the processor's byte order.
std::uint64_t WordAt(const char *at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Non-zero when a byte of the word is zero.
constexpr std::uint64_t ZeroByte(std::uint64_t word)
{
    return (word - kOnes) & ~word & kHighBits;
}

// Where the first of the bytes a, b, c or d stands in [from, to); `to` when
// none does. The bytes looked for (separators, the quote, line ends) are all
// below 0x40.
std::size_t RunEnd(const char *data, std::size_t from, std::size_t to, char a, char b, char c, char d)
{
    assert(static_cast<unsigned char>(a | b | c | d) < 64);
    // Most runs (a number's digits) are shorter than a word: their bytes one
    // at a time, each tested against a word with a bit for each byte looked for.
    if (to - from < 8) {
        const auto bit = [](char x) { return std::uint64_t{1} << (static_cast<unsigned char>(x) & 63); };
        const std::uint64_t set = bit(a) | bit(b) | bit(c) | bit(d);
        for (std::size_t at = from; at < to; ++at)
            if (const auto x = static_cast<unsigned char>(data[at]); x < 64 && ((set >> x) & 1) != 0)
                return at;
        return to;
    }
    // Longer runs a word at a time. The lowest byte a test flags is a true
    // match (a borrow only flags bytes above one), so the first match is
    // where the lowest flag is.
    const std::uint64_t wa = kOnes * static_cast<unsigned char>(a);
    const std::uint64_t wb = kOnes * static_cast<unsigned char>(b);
    const std::uint64_t wc = kOnes * static_cast<unsigned char>(c);
    const std::uint64_t wd = kOnes * static_cast<unsigned char>(d);
    const auto found = [&](std::uint64_t word) {
        return ZeroByte(word ^ wa) | ZeroByte(word ^ wb) | ZeroByte(word ^ wc) | ZeroByte(word ^ wd);
    };
    std::size_t at = from;
    for (; to - at >= 8; at += 8)
        if (const std::uint64_t flags = found(WordAt(data + at)); flags != 0)
            return at + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
    if (at == to)
        return to;
    // The last word of the run, less the bytes seen already (none of which
    // matched, so none lends a false flag to those after it).
    const std::size_t seen = 8 - (to - at);
    const std::uint64_t flags = found(WordAt(data + to - 8)) >> (8 * seen);
    return flags == 0 ? to : at + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
}

// Where the first byte above 0x7F stands from `from`; the size when none does.
std::size_t AsciiEnd(std::string_view s, std::size_t from)
{
    const char *const data = s.data();
    std::size_t at = from;
    while (s.size() - at >= 8 && (WordAt(data + at) & kHighBits) == 0)
        at += 8;
    while (at < s.size() && static_cast<unsigned char>(data[at]) < 0x80)
        ++at;
    return at;
}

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
    const char *const at = s.data() + i;  // plain reads: this runs for every byte of a file
    const auto b0 = static_cast<unsigned char>(at[0]);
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
        const auto b = static_cast<unsigned char>(at[k]);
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
    return AsciiEnd(s, 0) < s.size();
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
    const char *const data = bytes.data();
    for (std::size_t i = AsciiEnd(bytes, 0); i < bytes.size(); i = AsciiEnd(bytes, i)) {
        // Two-byte sequences (Cyrillic, a name's every letter) in line: a
        // lead byte of C2-DF and a continuation byte, as Utf8SequenceAt has them.
        while (i + 1 < bytes.size() && static_cast<unsigned char>(data[i]) >= 0xC2 &&
            static_cast<unsigned char>(data[i]) <= 0xDF && (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80)
            i += 2;
        if (i == bytes.size() || static_cast<unsigned char>(data[i]) < 0x80)
            continue;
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
    AppendFromWindows1251(out, bytes);
    return out;
}

void AppendFromWindows1251(std::string &out, std::string_view bytes)
{
    out.reserve(out.size() + bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t ascii = AsciiEnd(bytes, i);  // as it is
        out.append(bytes.data() + i, ascii - i);
        if (ascii == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes.data()[ascii]);
        i = ascii + 1;
        if (b >= 0xC0)
            AppendUtf8(out, 0x0410 + (b - 0xC0));
        else if (kUpperHalf[b - 0x80] != 0)
            AppendUtf8(out, kUpperHalf[b - 0x80]);
        else
            AppendUtf8(out, 0xFFFD);
    }
}

std::string ToWindows1251(std::string_view utf8)
{
    std::string out;
    AppendToWindows1251(out, utf8);
    return out;
}

void AppendToWindows1251(std::string &out, std::string_view utf8)
{
    out.reserve(out.size() + utf8.size());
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
}

void AppendCsvField(std::string &out, std::string_view text, char separator)
{
    if (text.empty())  // a line's every unused column
        return;
    const bool quote = text.front() == ' ' || text.back() == ' ' ||
        RunEnd(text.data(), 0, text.size(), separator, '"', '\r', '\n') < text.size();
    if (!quote) {
        out.append(text);
        return;
    }
    out += '"';
    // Up to each quote and the quote itself, then the quote again.
    for (std::size_t quoteAt = text.find('"'); quoteAt != std::string_view::npos; quoteAt = text.find('"')) {
        out.append(text.substr(0, quoteAt + 1));
        out += '"';
        text.remove_prefix(quoteAt + 1);
    }
    out.append(text);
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
    , buffer_(kFirstChunk)
{
}

// More bytes when every byte read is used: the buffer's runs have all been
// taken, so it is filled from its start. False at the end of the text.
bool CsvReader::Fill()
{
    if (pos_ < end_)
        return true;
    // A small text takes a small buffer; a long one reads in chunks.
    if (end_ == buffer_.size() && buffer_.size() < kChunk)
        buffer_.resize(2 * buffer_.size());
    pos_ = 0;
    end_ = in_.Read(buffer_.data(), buffer_.size());
    return end_ > 0;
}

// The header, the first line with more than separators and spaces (as the
// records skip such lines), decides the separator: it is read ahead into the
// buffer (up to its line end, within a bound) and then read from there.
void CsvReader::DetectSeparator()
{
    started_ = true;
    std::size_t seen = 0;
    std::size_t lineStart = 0;
    bool quoted = false;  // a line end inside quotes is part of a name
    for (;;) {
        if (seen == end_) {
            if (end_ == buffer_.size())
                buffer_.resize(2 * buffer_.size());
            const std::size_t count = in_.Read(buffer_.data() + end_, buffer_.size() - end_);
            if (count == 0)
                break;
            end_ += count;
        }
        const char c = buffer_[seen++];
        if (seen >= kMaxFirstLine)
            break;
        quoted = quoted != (c == '"');
        if (!quoted && (c == '\n' || c == '\r')) {
            const std::string_view ahead(buffer_.data(), seen);
            const bool mark = lineStart == 0 && ahead.substr(0, 3) == kByteOrderMark;
            if (ahead.find_first_not_of(" \t;,\r\n", mark ? 3 : lineStart) != std::string_view::npos)
                break;
            lineStart = seen;
        }
    }
    std::string_view ahead(buffer_.data(), seen);
    if (ahead.substr(0, 3) == kByteOrderMark) {
        ahead.remove_prefix(3);
        pos_ = 3;
        encoding_ = Encoding::Utf8;
        lineStart = lineStart >= 3 ? lineStart - 3 : 0;
    }
    const std::string_view header = ahead.substr(lineStart);
    const std::string line = IsUtf8(header) ? std::string(header) : FromWindows1251(header);
    int best = 0;
    for (char candidate : kCandidates) {
        int names = 0;
        std::size_t start = 0;
        bool quoted = false;
        const char *const text = line.data();
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && text[i] == '"')
                quoted = !quoted;
            if (i == line.size() || (text[i] == candidate && !quoted)) {
                names += isColumnName_(Trimmed(std::string_view(line).substr(start, i - start))) ? 1 : 0;
                start = i + 1;
            }
        }
        if (names > best) {
            best = names;
            separator_ = candidate;
        }
    }
}

// A record's bytes are taken from the buffer in runs up to the next byte that
// matters (a separator, a quote, a line end), each run appended to its field
// at once; the record's strings are used again from record to record.
bool CsvReader::ReadRaw(CsvRecord &record)
{
    if (!Fill())
        return false;
    record.line = line_;
    record.overLimit = Limit::None;
    const auto note = [&](Limit limit) {
        if (record.overLimit == Limit::None || limit < record.overLimit)
            record.overLimit = limit;
    };
    std::size_t count = 0;
    std::size_t recordBytes = 0;
    std::string *field = nullptr;  // null past the most fields: their bytes are dropped
    const auto startField = [&] {
        if (count == kMaxFields) {
            note(Limit::Columns);
            field = nullptr;
            return;
        }
        if (count == record.fields.size())
            record.fields.emplace_back();
        field = &record.fields[count++];
        field->clear();
    };
    const auto append = [&](const char *run, std::size_t size) {
        if (field == nullptr)
            return;
        if (size > kMaxRecordBytes - recordBytes) {
            size = kMaxRecordBytes - recordBytes;
            note(Limit::LineLength);
        }
        if (size > kMaxFieldBytes - field->size()) {
            size = kMaxFieldBytes - field->size();
            note(Limit::FieldLength);
        }
        field->append(run, size);
        recordBytes += size;
    };
    const auto finish = [&] {
        record.fields.resize(count);
        return true;
    };

    startField();
    bool quoted = false;
    bool atFieldStart = true;
    for (;;) {
        if (!Fill())
            return finish();
        const char *const data = buffer_.data();
        if (!quoted && atFieldStart && data[pos_] == '"') {
            quoted = true;
            atFieldStart = false;
            ++pos_;
            continue;
        }
        const std::size_t at = RunEnd(data, pos_, end_, quoted ? '"' : separator_, '\r', '\n', '\n');
        if (at > pos_) {
            append(data + pos_, at - pos_);
            atFieldStart = false;
        }
        pos_ = at;
        if (at == end_)
            continue;
        const char c = data[pos_++];
        if (quoted) {
            if (c == '"') {
                if (Fill() && buffer_[pos_] == '"') {
                    append("\"", 1);
                    ++pos_;
                } else {
                    quoted = false;
                }
                continue;
            }
            // A line end inside quotes is the field's; CRLF counts as one line.
            if (c == '\n' || !Fill() || buffer_[pos_] != '\n')
                ++line_;
            append(&c, 1);
            continue;
        }
        if (c == separator_) {
            startField();
            atFieldStart = true;
            continue;
        }
        if (c == '\r' && Fill() && buffer_[pos_] == '\n')
            ++pos_;
        ++line_;
        return finish();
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
        if (HasHighByte(field)) {
            if (encoding_ == Encoding::Windows1251) {
                decoded_.clear();
                AppendFromWindows1251(decoded_, field);
                field.swap(decoded_);
            } else if (!IsUtf8(field)) {
                field = ValidUtf8(field);
            }
        }
        // Counted for plain ASCII too: a byte is a character there.
        if (field.size() > kMaxFieldCharacters && CodePoints(field) > kMaxFieldCharacters)
            record.overLimit = Limit::FieldLength;  // the most specific limit
    }
}

bool CsvReader::Next(CsvRecord &record)
{
    if (!started_)
        DetectSeparator();
    for (;;) {
        if (!ReadRaw(record))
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
