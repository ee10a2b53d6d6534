#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orders/order_file.h"
#include "orders/order_line.h"
#include "orders/order_view_texts.h"

namespace truba::cli {

enum class Form { Automatic, Csv, Table };

// What the command line asks for.
struct Options {
    bool help = false;
    bool version = false;
    bool nodes = false;
    std::string input;   // "" or "-": standard input
    std::string output;  // "": standard output
    Form form = Form::Automatic;
    orders::WriteOptions write;
    // One line given by options instead of a file.
    bool oneLine = false;
    orders::OrderLine line;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // a usage error, when options is empty
};

ParsedOptions ParseOptions(const std::vector<std::string_view> &arguments);

// The text of --help, its facts from the tables.
std::string HelpText(orders::Language language);

}  // namespace truba::cli
