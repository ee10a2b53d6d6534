// The core as the web page calls it: a few C functions over UTF-8 texts.
// Every text handed back is a JSON document in memory from malloc, which the
// page frees; so nothing here keeps state between calls.

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "core/calculation.h"
#include "core/lockout.h"
#include "core/type_layouts.h"
#include "number/number_text.h"
#include "web/json_writer.h"

namespace {

char *Handover(const std::string &text)
{
    char *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Field texts come with their length: a pasted U+0000 must not end them early.
std::string_view Text(const char *bytes, int size)
{
    return bytes != nullptr && size > 0 ? std::string_view(bytes, static_cast<std::size_t>(size)) : std::string_view();
}

const char *FieldName(InputField field)
{
    switch (field) {
    case InputField::Type:
        return "type";
    case InputField::A:
        return "a";
    case InputField::B:
        return "b";
    case InputField::Wall:
        return "wall";
    case InputField::Length:
        return "length";
    case InputField::None:
        break;
    }
    return "";
}

const char *FailureName(CalcFailure failure)
{
    switch (failure) {
    case CalcFailure::InputError:
        return "input";
    case CalcFailure::Overflow:
    case CalcFailure::InvalidOperation:
        return "general";
    case CalcFailure::None:
        break;
    }
    return "";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char *truba_comma_to_point(const char *text, int size)
{
    JsonWriter json;
    json.String(CommaToPoint(Text(text, size)));
    return Handover(json.Text());
}

// type: the row of the type list; material: the row of the material list.
EMSCRIPTEN_KEEPALIVE char *truba_calculate(int type, int material, const char *a, int aSize, const char *b, int bSize,
    const char *wall, int wallSize, const char *length, int lengthSize, const char *separator, int separatorSize)
{
    CalcRequest request;
    request.type = PipeTypeOfRow(type);
    request.materialIndex = material;
    request.a = Text(a, aSize);
    request.b = Text(b, bSize);
    request.wall = Text(wall, wallSize);
    request.length = Text(length, lengthSize);
    request.decimalSeparator = Text(separator, separatorSize);
    const CalcOutcome outcome = Calculate(request);

    JsonWriter json;
    json.BeginObject();
    json.Key("failure").String(FailureName(outcome.failure));
    json.Key("field").String(FieldName(outcome.field));
    json.Key("message").String(outcome.message);
    json.Key("massPerMetre").String(outcome.massPerMetre);
    json.Key("totalMass").String(outcome.totalMass.value_or(""));
    json.EndObject();
    return Handover(json.Text());
}

// The row of the type whose drawing spans x on the scheme picture, or -1.
EMSCRIPTEN_KEEPALIVE int truba_type_at_scheme_x(int x)
{
    return RowOfPipeType(PipeTypeAtSchemeX(x));
}

EMSCRIPTEN_KEEPALIVE int truba_is_friday13(int year, int month, int day)
{
    return month >= 1 && day >= 1 && IsFriday13(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) ? 1 : 0;
}

}  // extern "C"
