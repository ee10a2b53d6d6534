/*
 * Builds the About text from fixed lines and from density lines made out of kMaterials. AboutLines
 * puts together the opening with carbon steel, the steel grades, the other metals and the closing
 * lines, in that order; AboutText joins that list into one string. Each call builds the text anew.
 */
#include "ui/about_text.h"

#include <iterator>

#include "engine/materials.h"
#include "number/number_text.h"

namespace truba::ui {

namespace {

using engine::kCarbonSteel;
using engine::kMaterials;
using engine::kOtherMetals;
using engine::kSteelGrades;
using engine::Material;
using engine::MaterialGroup;
using number::WriteNumber;

// The index is a row of kMaterials and is not checked here, so callers keep to the ranges of the
// material groups. The ending must not be null, as it is appended to a string.
std::string MaterialLine(int index, const char *ending = "")
{
    const Material &material = kMaterials[static_cast<std::size_t>(index)];
    return WriteNumber(material.density, 6, 0, ".") + " - " + std::string(material.name) + ending;
}

}  // namespace

std::vector<std::string> AboutLines()
{
    std::vector<std::string> lines{
        "КАК РАСЧИТЫВАЕТСЯ МАССА ТРУБ",
        "",
        "Для вычисления массы круглых труб ",
        "используется формула",
        "",
        "m = Pi * ro * S * (D - S) * L",
        "",
        "где: Pi = 3.1415926,",
        "ro - плотность материала трубы,",
        "S - стенка,",
        "D - наружный диаметр,",
        "L - длина трубы.",
        "",
        "Используются следующие значения ",
        "плотностей (кг/м3):",
        "",
        MaterialLine(kCarbonSteel.first, ","),
        "",
    };
    // Both loops include last, which is the final row of its group.
    for (int index = kSteelGrades.first; index <= kSteelGrades.last; ++index)
        // The first grade line has carried a trailing space since the text was written.
        lines.push_back(MaterialLine(index, index == kSteelGrades.first ? " " : ""));
    lines.push_back("");
    // These lines read as one list: a comma after each but the final one, which takes a full stop.
    for (int index = kOtherMetals.first; index <= kOtherMetals.last; ++index)
        lines.push_back(MaterialLine(index, index < kOtherMetals.last ? "," : "."));
    const char *const sources[] = {
        "",
        "Значения плотностей взяты из книги:",
        "Ведарин \"Краткий справочник по ",
        "физике\". М.: Высшая школа, 1976.",
        "",
        "",
        "МАССА ПРЯМОУГОЛЬНЫХ И КВАДРАТНЫХ",
        "ТРУБ",
        "",
        "Масса расчитывается по интерполяционной",
        "формуле, при этом за узловые точки взяты",
        "массы труб по ГОСТ 8645-68 \"Трубы стальные ",
        "прямоугольные\" и ГОСТ 8639-82 \"Трубы ",
        "стальные квадратные\". Т.о. массы труб со",
        "стандартными размерами точно соответст-",
        "вуют ГОСТу.",
        "",
        "Для промежуточных размеров (не по ГОСТу)",
        "расчет согласно формуле из книги:",
        "Сольмир \"Справочник. Масса одного метра",
        "труб\". М.: Металлургия, 1966.:",
        "",
        "m = Kp * 0.0157 * S * (A + B - 2.86 * S) * L",
        "",
        "Kp - коэффициент плотности (1 для угл.стали,",
        "        ro/7850 - для других материалов)",
        "m - масса, кг",
        "S - стенка, мм",
        "A - большая сторона, мм",
        "B - меньшая сторона, мм",
        "L - длина, м.",
    };
    // The array holds plain pointers to literals; the insert makes a string of each.
    lines.insert(lines.end(), std::begin(sources), std::end(sources));
    return lines;
}

std::string AboutText()
{
    const std::vector<std::string> lines = AboutLines();
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line but the first, so the text ends without one, and an
        // empty entry still shows as a blank line.
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

}  // namespace truba::ui
