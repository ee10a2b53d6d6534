#pragma once

// The golden table of number texts (tests/data/number_golden.tsv), read once
// for the suites that hold the reader, the writer and the mass formats to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "number/number_text.h"

namespace golden {

using namespace truba::number;

struct ReadRow {
    int line;
    std::string text;
    ReadStatus status;
    Extended value;
};

struct WriteRow {
    int line;
    Extended value;
    std::vector<std::string> fields;  // see the table's header
};

struct Table {
    std::vector<ReadRow> reads;
    std::vector<WriteRow> writes;
    std::string error;  // why the table could not be read
};

// The table, read on first use; error says why it could not be read.
const Table &Golden();

// The value's bits as the table writes them.
std::string Bits(Extended value);

const char *StatusName(ReadStatus status);

// Every mismatch counts; only the first few are spelled out.
class Mismatches {
public:
    void Add(const std::string &what)
    {
        if (++count_ <= 20)
            ADD_FAILURE() << what;
    }
    ~Mismatches()
    {
        if (count_ > 20)
            ADD_FAILURE() << count_ << " mismatches in all";
    }

private:
    int count_ = 0;
};

}  // namespace golden
