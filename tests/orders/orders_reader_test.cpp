// The order file as spreadsheets and people write it: encodings, separators,
// quoting, line ends, headers, and the limits of a field.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "orders/csv.h"
#include "orders/csv_limits.h"
#include "orders/order_file.h"
#include "orders/order_line.h"
#include "orders/trim.h"
#include "orders_test_helpers.h"

namespace truba::orders {
namespace {

using testing::Cells;
using testing::InputCells;
using testing::ReadOrderText;

// The eight input cells of a line: type, material, A, B, wall, length, pieces, mass.
Cells Line(std::string type, std::string material, std::string a, std::string b, std::string wall, std::string length,
    std::string pieces = "", std::string mass = "")
{
    return {type, material, a, b, wall, length, pieces, mass};
}

struct ReaderCase {
    const char *name;
    std::string bytes;
    char separator;
    Encoding encoding;
    std::vector<Cells> lines;
    std::vector<long long> lineNumbers = {};  // where each line starts; empty: not checked
};

const std::string kSteel = "углеродистая сталь";

std::vector<ReaderCase> ReaderCases()
{
    return {
        {"Utf8WithByteOrderMark",
            "\xEF\xBB\xBFТип трубы;Материал;Диаметр, мм;Стенка, мм;Длина, м\r\n"
            "круглая;углеродистая сталь;57;3,5;12\r\n",
            ';', Encoding::Utf8, {Line("круглая", kSteel, "57", "", "3,5", "12")}, {2}},
        {"Utf8WithoutByteOrderMarkFoundOnALaterLine",
            "Type;Material;Size A, mm;Wall, mm;Length, m\n1;1;57;3.5;12\nквадратная;12Х18Н10Т;50;4;6\n", ';',
            Encoding::Utf8,
            {Line("1", "1", "57", "", "3.5", "12"), Line("квадратная", "12Х18Н10Т", "50", "", "4", "6")}, {2, 3}},
        // Excel's "CSV" on a Russian system: Windows-1251, ';', CRLF, no mark.
        {"Windows1251AsExcelWritesIt",
            "\xD2\xE8\xEF \xF2\xF0\xF3\xE1\xFB;\xCC\xE0\xF2\xE5\xF0\xE8\xE0\xEB;\xC4\xE8\xE0\xEC\xE5\xF2\xF0, "
            "\xEC\xEC;\xD1\xF2\xE5\xED\xEA\xE0, \xEC\xEC;\xC4\xEB\xE8\xED\xE0, \xEC\r\n"
            "\xEA\xF0\xF3\xE3\xEB\xE0\xFF;\xF3\xE3\xEB\xE5\xF0\xEE\xE4\xE8\xF1\xF2\xE0\xFF \xF1\xF2\xE0\xEB\xFC;57;3,5;"
            "12\r\n"
            "\xEA\xE2\xE0\xE4\xF0\xE0\xF2\xED\xE0\xFF;12\xD5"
            "18\xCD"
            "10\xD2;50;4;6\r\n",
            ';', Encoding::Windows1251,
            {Line("круглая", kSteel, "57", "", "3,5", "12"), Line("квадратная", "12Х18Н10Т", "50", "", "4", "6")}},
        {"Windows1251FoundOnALaterLine", "Type;Material;Size A, mm;Wall, mm\n1;1;57;3\n1;\xEC\xE5\xE4\xFC;57;3\n", ';',
            Encoding::Windows1251, {Line("1", "1", "57", "", "3", ""), Line("1", "медь", "57", "", "3", "")}},
        {"CommaSeparatorWithQuotedNamesAndDecimalCommas",
            "Type,Material,\"Size A, mm\",\"Wall, mm\",\"Length, m\"\n2,\"08X13\",\"60\",\"3,5\",\"6,25\"\n", ',',
            Encoding::Undecided, {Line("2", "08X13", "60", "", "3,5", "6,25")}},
        {"TabSeparator", "Тип трубы\tМатериал\tДиаметр, мм\tСтенка, мм\tДлина, м\n1\t1\t57\t3,5\t12\n", '\t',
            Encoding::Utf8, {Line("1", "1", "57", "", "3,5", "12")}},
        // A header whose names hold commas, with ';' between them: ';' wins.
        {"SemicolonWinsOverCommasInsideNames", "Type;Size A, mm;Wall, mm\n1;57,5;3,5\n", ';', Encoding::Undecided,
            {Line("1", "", "57,5", "", "3,5", "")}},
        {"NoKnownNameMeansSemicolon", "Type\n1\n", ';', Encoding::Undecided, {Line("1", "", "", "", "", "")}},
        {"QuotedFieldsWithDoubledQuotesAndLineEnds",
            "Type;Material;Size A, mm\n\"1\";\"a \"\"b\"\"; c\r\nd\ne\";57\n2;1;60\n", ';', Encoding::Undecided,
            {Line("1", "a \"b\"; c\r\nd\ne", "57", "", "", ""), Line("2", "1", "60", "", "", "")}, {2, 5}},
        {"CrLineEnds", "Type;Size A, mm;Wall, mm\r1;57;3\r2;60;4\r", ';', Encoding::Undecided,
            {Line("1", "", "57", "", "3", ""), Line("2", "", "60", "", "4", "")}, {2, 3}},
        {"MixedLineEndsAndNoneAtTheEnd", "Type;Size A, mm\r\n1;57\n2;58\r3;59", ';', Encoding::Undecided,
            {Line("1", "", "57", "", "", ""), Line("2", "", "58", "", "", ""), Line("3", "", "59", "", "", "")},
            {2, 3, 4}},
        {"BlankLinesAndLinesOfEmptyCellsSkipped", "Type;Size A, mm\r\n\r\n;\r\n1;57\r\n\n;;;;\r\n\r\n2;58\r\n;\r\n",
            ';', Encoding::Undecided, {Line("1", "", "57", "", "", ""), Line("2", "", "58", "", "", "")}, {4, 8}},
        {"BlankLinesBeforeTheHeader", "\r\n\t\t\r\nType\tSize A, mm\r\n1\t57\r\n", '\t', Encoding::Undecided,
            {Line("1", "", "57", "", "", "")}, {4}},
        {"BlankLinesBeforeTheHeaderAfterTheMark", "\xEF\xBB\xBF\r\n,,\rType,\"Size A, mm\"\r1,57\r", ',',
            Encoding::Utf8, {Line("1", "", "57", "", "", "")}, {4}},
        // The header's line end is found outside quotes.
        {"QuotedLineEndInTheHeader", "Note\t\"a;b;c\r\nd\"\tType\tSize A, mm\r\n1\tx\t2\t57\r\n", '\t',
            Encoding::Undecided, {Line("2", "", "57", "", "", "")}, {3}},
        // A quote inside a name (an inch mark) is a byte like any other, in
        // the header as in the records: it opens no quoted field.
        {"QuoteInsideAHeaderName", "Note 2\"\tType\tSize A, mm\nx\t2\t57\n", '\t', Encoding::Undecided,
            {Line("2", "", "57", "", "", "")}, {2}},
        {"QuoteInsideANameBeforeAQuotedOne", "Size 2\",Type,\"Size A, mm\"\nx,1,57\n", ',', Encoding::Undecided,
            {Line("1", "", "57", "", "", "")}, {2}},
        // A header cell the writer put after an apostrophe (it starts with a tab).
        {"ProtectedHeaderCell", "'\tType;Size A, mm\n1;57\n", ';', Encoding::Undecided,
            {Line("1", "", "57", "", "", "")}},
        {"HeaderAlone", "\xEF\xBB\xBFТип трубы;Материал\r\n", ';', Encoding::Utf8, {}},
        {"ColumnsInAnyOrderAndUnknownOnesIgnored",
            "Длина, м;Примечание;Стенка, мм;Масса, кг;Диаметр, мм;Штук;Материал;Тип трубы;Размер B, мм\n"
            "12;срочно;3,5;100;57;3;медь;круглая;\n",
            ';', Encoding::Utf8, {Line("круглая", "медь", "57", "", "3,5", "12", "3", "100")}},
        {"EnglishNamesCaseAndSpacesAside",
            " pipe TYPE ; MATERIAL;diameter, MM;side, mm ;size b, mm;WALL, MM;length, M;pieces;mass, KG\n"
            "1;2;3;;5;6;7;8;9\n",
            ';', Encoding::Undecided, {Line("1", "2", "3", "5", "6", "7", "8", "9")}},
        // "Размер В" with a Cyrillic В is side B all the same.
        {"LookAlikeLettersInNames", "Тип трубы;Размер А, мм;Размер В, мм\n2;60;40\n", ';', Encoding::Utf8,
            {Line("2", "", "60", "40", "", "")}},
        {"ShortLinesLeaveCellsEmptyAndLongOnesAreCut", "Type;Size A, mm;Wall, mm\n1\n1;57;3;x;y\n", ';',
            Encoding::Undecided, {Line("1", "", "", "", "", ""), Line("1", "", "57", "", "3", "")}},
        {"TotalLinesOfAWrittenFileSkipped",
            "Type;Size A, mm;Mass of the line, kg\n1;57;4,62\nИтого, кг;;4,62\n"
            "Итого, т;;0,005\n",
            ';', Encoding::Utf8, {Line("1", "", "57", "", "", "")}},
        {"ApostropheBeforeAFormulaDropped", "Type;Material;Size A, mm;Wall, mm\n'=1;'+x;'-5;'@a\n", ';',
            Encoding::Undecided, {Line("=1", "+x", "'-5", "", "@a", "")}},
    };
}

class OrderReaderTable : public ::testing::TestWithParam<ReaderCase> { };

TEST_P(OrderReaderTable, ReadsTheLines)
{
    const ReaderCase &c = GetParam();
    const testing::ReadOrder order = ReadOrderText(c.bytes);
    ASSERT_TRUE(order.header);
    EXPECT_EQ(c.separator, order.separator);
    EXPECT_EQ(c.encoding, order.encoding);
    std::vector<Cells> lines;
    std::vector<long long> numbers;
    for (const OrderRecord &record : order.records) {
        lines.push_back(InputCells(record.Line()));
        numbers.push_back(record.lineNumber);
        EXPECT_EQ(Limit::None, record.overLimit);
    }
    EXPECT_EQ(c.lines, lines);
    if (!c.lineNumbers.empty()) {
        EXPECT_EQ(c.lineNumbers, numbers);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, OrderReaderTable, ::testing::ValuesIn(ReaderCases()),
    [](const ::testing::TestParamInfo<ReaderCase> &test) { return std::string(test.param.name); });

TEST(OrderReader, NoHeaderWithoutAKnownColumn)
{
    for (const char *text : {"", "\r\n\r\n", "\xEF\xBB\xBF", "Name;Note\n1;2\n", "Note\nType;Size A, mm\n1;57\n",
             "Масса 1 метра, кг;Правило\n4,62;формула\n"})
        EXPECT_FALSE(ReadOrderText(text).header) << text;
}

TEST(OrderReader, KeepsTheCellsAsTheyStandForWritingBack)
{
    const testing::ReadOrder order = ReadOrderText("Note;Type;Size A, mm\nx;'=2;\" 57 \"\n");
    ASSERT_EQ(1U, order.records.size());
    EXPECT_EQ((std::vector<std::string>{"Note", "Type", "Size A, mm"}), order.headerCells);
    EXPECT_EQ((std::vector<std::string>{"x", "'=2", " 57 "}), order.records[0].cells);
    EXPECT_EQ("=2", order.records[0].Line().type);
    EXPECT_EQ(" 57 ", order.records[0].Line().a);
}

// A field may hold 32,767 characters, counted as characters and not bytes, in
// either encoding; one more and the line is marked, whatever the rest holds.
TEST(OrderReader, FieldLimitIn32767Characters)
{
    struct Case {
        const char *name;
        std::string prefix;  // the header, up to the field
        std::string unit;    // one character of the field
        std::size_t characters;
        bool tooLong;
    };
    const std::string utf8 = "Тип трубы;Материал\n1;";
    const std::string ascii = "Type;Material\n1;";
    const std::string cp1251 = "\xD2\xE8\xEF \xF2\xF0\xF3\xE1\xFB;\xCC\xE0\xF2\xE5\xF0\xE8\xE0\xEB\n1;";
    const Case cases[] = {
        {"ascii at the limit", ascii, "7", 32767, false},
        {"ascii past it", ascii, "7", 32768, true},
        {"two-byte UTF-8 at the limit", utf8, "я", 32767, false},
        {"two-byte UTF-8 past it", utf8, "я", 32768, true},
        {"four-byte UTF-8 at the limit", utf8, "\xF0\x9F\x94\xA9", 32767, false},
        {"four-byte UTF-8 past it", utf8, "\xF0\x9F\x94\xA9", 32768, true},
        {"Windows-1251 at the limit", cp1251, "\xFF", 32767, false},
        {"Windows-1251 past it", cp1251, "\xFF", 32768, true},
        {"far past it", ascii, "7", 1'000'000, true},
    };
    for (const Case &c : cases) {
        std::string text = c.prefix;
        for (std::size_t i = 0; i < c.characters; ++i)
            text += c.unit;
        text += ";tail\n2;1\n";
        const testing::ReadOrder order = ReadOrderText(text);
        ASSERT_EQ(2U, order.records.size()) << c.name;
        EXPECT_EQ(c.tooLong ? Limit::FieldLength : Limit::None, order.records[0].overLimit) << c.name;
        if (!c.tooLong) {
            EXPECT_EQ(c.characters * (c.unit == "\xFF" ? 2 : c.unit.size()), order.records[0].Line().material.size())
                << c.name;
        }
        // The next line is read as it stands.
        EXPECT_EQ(Limit::None, order.records[1].overLimit) << c.name;
        EXPECT_EQ("1", order.records[1].Line().material) << c.name;
    }
}

// Past the 32,767-character field, a line's columns and bytes are bounded so
// that a line never takes more than a few megabytes: a line past a bound
// fails with that bound's own message, the next is read as it stands, and a
// line at a bound reads whole.
TEST(OrderReader, LineLimitsHaveTheirOwnMessages)
{
    struct Case {
        const char *name;
        std::size_t fields;
        std::string field;
        Limit limit;
    };
    std::string cyrillicAtTheLimit;
    for (std::size_t i = 0; i < csv_limits::kFieldCharacters; ++i)
        cyrillicAtTheLimit += "я";
    // The type's cell, then enough long fields to pass the line's bytes.
    const std::size_t fieldsPastTheBytes = 1 + csv_limits::kRecordBytes / cyrillicAtTheLimit.size() + 1;
    const Case cases[] = {
        {"Excel's columns", csv_limits::kFields, "7", Limit::None},
        {"one column more", csv_limits::kFields + 1, "7", Limit::Columns},
        {"far more columns", 3 * csv_limits::kFields, "", Limit::Columns},
        {"long fields up to the line's bytes", fieldsPastTheBytes - 1, cyrillicAtTheLimit, Limit::None},
        {"long fields past the line's bytes", fieldsPastTheBytes, cyrillicAtTheLimit, Limit::LineLength},
        {"a field too long beside it", fieldsPastTheBytes, cyrillicAtTheLimit + "я", Limit::FieldLength},
    };
    for (const Case &c : cases) {
        std::string text = "Тип трубы;Материал\n1";
        for (std::size_t i = 1; i < c.fields; ++i)
            text += ";" + c.field;
        text += "\n2;1\n";
        const testing::ReadOrder order = ReadOrderText(text);
        ASSERT_EQ(2U, order.records.size()) << c.name;
        EXPECT_EQ(c.limit, order.records[0].overLimit) << c.name;
        if (c.limit == Limit::None) {
            EXPECT_EQ(c.fields, order.records[0].cells.size()) << c.name;
            EXPECT_EQ(c.field, order.records[0].cells.back()) << c.name;
        }
        EXPECT_EQ(2, order.records[0].lineNumber) << c.name;
        EXPECT_EQ(Limit::None, order.records[1].overLimit) << c.name;
        EXPECT_EQ(3, order.records[1].lineNumber) << c.name;
        EXPECT_EQ("1", order.records[1].Line().material) << c.name;
    }
}

// A number as docs/orders.md writes it: with commas between thousands.
std::string WithThousands(std::size_t number)
{
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

// Each limit's message, and its row of the limits in docs/orders.md, state
// the number the reader holds to.
TEST(OrderReader, LimitMessagesAndTheDocStateTheLimits)
{
    const std::pair<Limit, std::size_t> limits[] = {
        {Limit::FieldLength, csv_limits::kFieldCharacters},
        {Limit::Columns, csv_limits::kFields},
        {Limit::LineLength, csv_limits::kRecordBytes},
    };
    static_assert(std::size(limits) == static_cast<std::size_t>(Limit::Count) - 1, "a row for each limit");
    std::ifstream file(TRUBA_ORDERS_DOC);
    const std::string doc((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const auto &[limit, number] : limits) {
        const std::string_view message = LimitMessage(limit);
        EXPECT_NE(std::string::npos, message.find(std::to_string(number))) << message;
        if (!file.is_open())
            continue;
        // The table's row: the number, then the message in backquotes.
        const std::size_t row = doc.find("| " + WithThousands(number) + " ");
        ASSERT_NE(std::string::npos, row) << WithThousands(number) << " in " << TRUBA_ORDERS_DOC;
        const std::string_view line = std::string_view(doc).substr(row, doc.find('\n', row) - row);
        EXPECT_NE(std::string::npos, line.find("`" + std::string(message) + "`")) << line;
    }
    if (!file.is_open())
        GTEST_SKIP() << TRUBA_ORDERS_DOC << " does not open here: the messages alone were checked";
    static_assert(csv_limits::kLookAhead % (1024 * 1024) == 0, "the doc states the look-ahead in MiB");
    EXPECT_NE(std::string::npos,
        doc.find("the separator is decided from its first " + std::to_string(csv_limits::kLookAhead / (1024 * 1024)) +
            " MiB"));
}

// CSV split byte by byte, as simply as it can be said: the reader's splitting
// and its choice of separator are held to this.
struct SplitRecord {
    std::vector<std::string> fields;
    long long line = 0;
};

std::vector<SplitRecord> SplitCsv(std::string_view text, char separator)
{
    std::vector<SplitRecord> records;
    SplitRecord record{{""}, 1};
    long long line = 1;
    bool quoted = false;
    bool atFieldStart = true;
    bool pending = false;  // bytes read since the last record ended
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        pending = true;
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            record.fields.back() += '"';
            ++i;
        } else if (quoted && c == '"') {
            quoted = false;
        } else if (quoted) {
            record.fields.back() += c;
            line += (c == '\n' || (c == '\r' && !crlf)) ? 1 : 0;
        } else if (atFieldStart && c == '"') {
            quoted = true;
            atFieldStart = false;
        } else if (c == separator) {
            record.fields.emplace_back();
            atFieldStart = true;
        } else if (c == '\r' || c == '\n') {
            i += crlf ? 1 : 0;
            records.push_back(record);
            record = {{""}, ++line};
            atFieldStart = true;
            pending = false;
        } else {
            record.fields.back() += c;
            atFieldStart = false;
        }
    }
    if (pending)
        records.push_back(record);
    // Blank records are skipped.
    std::erase_if(records, [](const SplitRecord &r) {
        return std::all_of(r.fields.begin(), r.fields.end(), [](const std::string &f) { return f.empty(); });
    });
    return records;
}

bool IsTestName(std::string_view cell)
{
    return cell == "Type" || cell == "Size A, mm" || cell == "Wall, mm";
}

// A source that gives its bytes a few at a time, as a pipe may.
class TricklingSource final : public ByteSource {
public:
    TricklingSource(std::string_view bytes, unsigned seed)
        : bytes_(bytes)
        , random_(seed)
    {
    }

    std::size_t Read(char *into, std::size_t most) override
    {
        const std::size_t count = std::min({most, bytes_.size(), std::size_t{1} + random_() % 3});
        std::copy_n(bytes_.data(), count, into);
        bytes_.remove_prefix(count);
        return count;
    }

private:
    std::string_view bytes_;
    std::minstd_rand random_;
};

// Texts of names, separators, quotes and line ends at random: the reader
// splits each as the byte-by-byte splitting does, read whole or a few bytes
// at a time, and picks the separator under which that splitting finds the
// most names in the header (the first of ';', tab, ',' on a tie).
TEST(OrderReader, SplitsAndPicksTheSeparatorAsTheSimpleSplitting)
{
    const std::string_view pieces[] = {
        ";", "\t", ",", "\"", "\"\"", "\r", "\n", "\r\n", " ", "Type", "Size A, mm", "Wall, mm", "x", "я"};
    std::minstd_rand random(34);
    int differ = 0;
    std::string first;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (std::size_t k = 1 + random() % 14; k > 0; --k)
            text += pieces[random() % std::size(pieces)];
        char separator = ';';
        std::size_t best = 0;
        std::vector<SplitRecord> expected;
        for (const char candidate : {';', '\t', ','}) {
            std::vector<SplitRecord> records = SplitCsv(text, candidate);
            const std::size_t names = records.empty()
                ? 0
                : static_cast<std::size_t>(std::count_if(
                      records[0].fields.begin(), records[0].fields.end(), [](const auto &f) { return IsTestName(f); }));
            if (candidate == ';' || names > best) {
                expected = std::move(records);
                separator = candidate;
                best = names;
            }
        }
        for (const bool trickle : {false, true}) {
            MemorySource whole(text);
            TricklingSource few(text, static_cast<unsigned>(n));
            CsvReader reader(trickle ? static_cast<ByteSource &>(few) : whole, IsTestName);
            std::vector<SplitRecord> read;
            CsvRecord record;
            while (reader.Next(record))
                read.push_back({record.fields, record.line});
            const bool same = reader.Separator() == separator && read.size() == expected.size() &&
                std::equal(read.begin(), read.end(), expected.begin(),
                    [](const auto &x, const auto &y) { return x.fields == y.fields && x.line == y.line; });
            if (!same && differ++ == 0)
                first = text;
        }
    }
    EXPECT_EQ(0, differ) << "the first: " << ::testing::PrintToString(first);
}

// A cell's blanks at its ends go, those inside stay.
TEST(OrderReader, TrimTakesOffTheBlanksAtTheEnds)
{
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"", kSpacesAndTabs, ""},
        {" \t \t", kSpacesAndTabs, ""},
        {"57", kSpacesAndTabs, "57"},
        {" \t57,5 \t", kSpacesAndTabs, "57,5"},
        {" a b\tc ", kSpacesAndTabs, "a b\tc"},
        {"\t57 ", " ", "\t57"},
        {"\r\n57\r\n", kSpacesAndTabs, "\r\n57\r\n"},
    };
    for (const auto &[text, blanks, trimmed] : cases)
        EXPECT_EQ(trimmed, Trim(text, blanks)) << ::testing::PrintToString(std::string(text));
}

// A NUL byte is a character like any other: no crash, and the line is read
// and computed (as a size that is no number).
TEST(OrderReader, NulByteIsACharacter)
{
    const char bytes[] = "Type;Material;Size A, mm;Wall, mm\n1;1;5\0"
                         "7;3\n1;1;57;3\n";
    const std::string text(bytes, sizeof bytes - 1);
    const testing::ReadOrder order = ReadOrderText(text);
    ASSERT_EQ(2U, order.records.size());
    EXPECT_EQ(std::string("5\0"
                          "7",
                  3),
        order.records[0].Line().a);
    const LineResult result = ComputeLine(order.records[0].Line());
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(Column::A, result.failure->column);
    EXPECT_TRUE(ComputeLine(order.records[1].Line()).Ok());
}

// Invalid UTF-8 after the encoding was decided becomes U+FFFD, so every cell
// read is valid UTF-8.
TEST(OrderReader, InvalidBytesInAUtf8FileReplaced)
{
    const testing::ReadOrder order = ReadOrderText("\xEF\xBB\xBFType;Material\n1;медь\xFF\xC3\n");
    ASSERT_EQ(1U, order.records.size());
    EXPECT_EQ("медь\xEF\xBF\xBD\xEF\xBF\xBD", order.records[0].Line().material);
}

// Well-formed UTF-8 as the Unicode standard's table of byte ranges has it
// (no overlong forms, no surrogates, nothing past U+10FFFF).
bool WellFormedUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        unsigned low = 0x80, high = 0xBF;  // the second byte's range
        if (b0 < 0x80)
            more = 0;
        else if (b0 >= 0xC2 && b0 <= 0xDF)
            more = 1;
        else if (b0 >= 0xE0 && b0 <= 0xEF)
            more = 2, low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
        else if (b0 >= 0xF0 && b0 <= 0xF4)
            more = 3, low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
        else
            return false;
        if (s.size() - i - 1 < more)
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
                return false;
        }
        i += 1 + more;
    }
    return true;
}

// Every pair of bytes, and every lead byte with every second byte before a
// third, alone and among ASCII and Cyrillic letters: the check of whole
// runs and of two-byte letters in line agrees with the table.
TEST(OrderReader, Utf8CheckAgreesWithTheStandardTable)
{
    const std::vector<std::pair<std::string, std::string>> around = {
        {"", ""}, {"ab", "cd"}, {"я", "ж"}, {"abcdefgh", "яяяя"}, {"я", ""}, {"яяяя", "яяяя"}, {"яяя", "яяяя"}};
    int differ = 0;
    std::string first;
    const auto check = [&](const std::string &s) {
        if (IsUtf8(s) != WellFormedUtf8(s) && differ++ == 0)
            first = s;
    };
    for (const auto &[before, after] : around)
        for (int b0 = 0; b0 < 256; ++b0) {
            for (int b1 = 0; b1 < 256; ++b1) {
                const std::string pair{static_cast<char>(b0), static_cast<char>(b1)};
                check(before + pair + after);
                for (const char b2 : {'\x80', '\xBF', 'a', '\xD0'})
                    check(before + pair + b2 + after);
            }
            check(before + static_cast<char>(b0) + after);
        }
    EXPECT_EQ(0, differ) << "the first: " << ::testing::PrintToString(first);
}

}  // namespace
}  // namespace truba::orders
