/*
 * Words an order line as one phrase: pipe type and sizes, then material, then mass or length and
 * pieces. It works from the cells as typed, not from computed results, and reports no failure:
 * Figure reformats what reads as a number and passes other text through. Joined leaves out empty
 * sizes, and the unit words and type names are picked by language.
 */
#include "orders/line_sentence.h"

#include <vector>

#include "engine/input_text.h"
#include "engine/materials.h"
#include "engine/pipe_shapes.h"
#include "number/number_text.h"

namespace truba::orders {

namespace {

constexpr std::string_view kTimes = "×";

// Strips spaces only; a tab stays part of the text.
std::string Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// A number with the page's decimal separator; any other text as it stands.
std::string Figure(std::string_view cell, std::string_view separator)
{
    std::string text = Trimmed(cell);
    // The check runs on a copy with a point, so both "3,5" and "3.5" come out with the separator
    // given. Text that is no number is returned with its own commas.
    const std::string read = engine::CommaToPoint(text);
    if (number::ReadNumber(read).status != number::ReadStatus::Ok)
        return text;
    const std::size_t point = read.find('.');
    return point == std::string::npos ? read : std::string(read).replace(point, 1, separator);
}

// A number and its unit with a no-break space between: a narrow list must not
// put the unit on a line of its own.
std::string WithUnit(std::string_view number, std::string_view unit)
{
    return std::string(number) + "\u00A0" + std::string(unit);
}

// Empty parts are skipped together with their separator: 57, an empty cell and 3,5 give "57×3,5".
std::string Joined(const std::vector<std::string> &parts, std::string_view between)
{
    std::string out;
    for (const std::string &part : parts) {
        if (part.empty())
            continue;
        if (!out.empty())
            out += between;
        out += part;
    }
    return out;
}

}  // namespace

std::string LineSentence(const OrderLine &line, Language language, std::string_view decimalSeparator)
{
    // The enum's value is the index, so the language tables must keep the order of Language.
    const auto lang = static_cast<std::size_t>(language);
    const SentenceUnits &units = kSentenceUnits[lang];
    const engine::PipeType type = ReadPipeType(line.type);

    std::string sentence;
    std::vector<std::string> sizes{Figure(line.a, decimalSeparator)};
    // With an unknown type there is no telling whether side b applies, so it is shown if filled,
    // after the general pipe word and the type as typed.
    if (type == engine::PipeType::None) {
        sentence = Joined({std::string(units.pipe), Trimmed(line.type)}, " ");
        sizes.push_back(Figure(line.b, decimalSeparator));
    } else {
        sentence = std::string(kTypeWords[engine::RowOfPipeType(type)].words[lang]);
        // Every type but None must have a shape, as the pointer is dereferenced here.
        const engine::SideB sideB = engine::ShapeOf(type)->sideB;
        // A shape whose second side equals the first repeats it, so 40 with wall 3 reads
        // "40×40×3". Other shapes without a typed side b leave that cell out.
        if (sideB == engine::SideB::Typed)
            sizes.push_back(Figure(line.b, decimalSeparator));
        else if (sideB == engine::SideB::SameAsA)
            sizes.push_back(sizes.front());
    }
    sizes.push_back(Figure(line.wall, decimalSeparator));
    const std::string size = Joined(sizes, kTimes);
    if (!size.empty())
        sentence += " " + WithUnit(size, units.millimetres);

    // A material named by its number or in other letters reads as the list's name.
    const int materialRow = ReadMaterial(line.material);
    const std::string material =
        materialRow >= 0 ? std::string(engine::MaterialAt(materialRow).name) : Trimmed(line.material);
    if (!material.empty())
        sentence += ", " + material;

    const std::string length = Figure(line.length, decimalSeparator);
    // An empty pieces cell reads as one piece.
    const std::string pieces = Trimmed(line.pieces).empty() ? "1" : Trimmed(line.pieces);
    // A typed mass takes precedence: the length then follows in brackets and the pieces are not
    // written.
    if (!Trimmed(line.mass).empty()) {
        sentence += ", " + WithUnit(Figure(line.mass, decimalSeparator), units.kilograms);
        if (!length.empty())
            sentence += " (" + WithUnit(length, units.metres) + ")";
    } else if (!length.empty()) {
        sentence +=
            ", " + WithUnit(length, units.metres) + " " + std::string(kTimes) + " " + WithUnit(pieces, units.pieces);
    } else {
        sentence += ", " + WithUnit(pieces, units.pieces);
    }
    return sentence;
}

}  // namespace truba::orders
