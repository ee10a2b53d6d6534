// The reader and the writer against a table worked out with exact arithmetic
// (tests/reference/make_number_golden). Plain C++ only: this suite also runs
// on the Windows build, where the C runtime's conversions differ from glibc's.

#include <gtest/gtest.h>

#include <string>

#include "golden_table.h"
#include "number/number_text.h"

using namespace truba::number;

namespace {

using golden::Bits;
using golden::Golden;
using golden::Mismatches;
using golden::ReadRow;
using golden::StatusName;
using golden::Table;
using golden::WriteRow;

TEST(NumberGolden, ReaderGivesTheCorrectlyRoundedValue)
{
    const Table &table = Golden();
    ASSERT_EQ("", table.error);
    ASSERT_GT(table.reads.size(), 10000u);

    Mismatches mismatches;
    for (const ReadRow &row : table.reads) {
        const ReadResult got = ReadNumber(row.text);
        // == rather than bits: a zero read from "-0" may carry either sign.
        if (got.status != row.status || (row.status == ReadStatus::Ok && !(got.value == row.value)))
            mismatches.Add("line " + std::to_string(row.line) + ": \"" + row.text.substr(0, 60) +
                (row.text.size() > 60 ? "...\"" : "\"") + " read " + StatusName(got.status) + " " + Bits(got.value) +
                ", expected " + StatusName(row.status) + " " + Bits(row.value));
    }
}

TEST(NumberGolden, WriterGivesTheExactDigits)
{
    const Table &table = Golden();
    ASSERT_EQ("", table.error);
    ASSERT_GT(table.writes.size(), 10000u);

    // Columns: w, value, then the texts for (6,4) (6,3) (6,2) (6,1) (8,0),
    // one more pair P N and its text (the mass formats: tests/mass_text_test.cpp).
    static constexpr int kPairs[][2] = {{6, 4}, {6, 3}, {6, 2}, {6, 1}, {8, 0}};
    Mismatches mismatches;
    for (const WriteRow &row : table.writes) {
        const auto check = [&](const std::string &what, const std::string &got, const std::string &expected) {
            if (got != expected)
                mismatches.Add("line " + std::to_string(row.line) + ": " + row.fields[1] + " " + what + " wrote \"" +
                    got + "\", expected \"" + expected + "\"");
        };
        for (std::size_t i = 0; i < 5; ++i) {
            const auto [precision, decimals] = kPairs[i];
            check("(" + std::to_string(precision) + "," + std::to_string(decimals) + ")",
                WriteNumber(row.value, precision, decimals, "."), row.fields[2 + i]);
        }
        const int precision = std::stoi(row.fields[7]);
        const int decimals = std::stoi(row.fields[8]);
        check("(" + row.fields[7] + "," + row.fields[8] + ")", WriteNumber(row.value, precision, decimals, "."),
            row.fields[9]);
    }
}

}  // namespace
