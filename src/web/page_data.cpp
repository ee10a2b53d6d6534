// Prints, as one JSON document, everything the page shows before the first
// calculation: captions, hints, the type layouts, the material names, which
// results each edit makes stale, the notice and the About text. The site's
// build runs it under Node and writes the answer into index.html, so the
// calculator shows before the module arrives.

#include <cstdio>
#include <string>
#include <utility>

#include "core/about_text.h"
#include "core/lockout.h"
#include "core/materials.h"
#include "core/result_clearing.h"
#include "core/type_layouts.h"
#include "core/window_texts.h"
#include "web/json_writer.h"

namespace {

const char *EditedInputName(EditedInput input)
{
    switch (input) {
    case EditedInput::Material:
        return "material";
    case EditedInput::SizeA:
        return "a";
    case EditedInput::SideB:
        return "b";
    case EditedInput::Wall:
        return "wall";
    case EditedInput::Length:
        return "length";
    }
    return "";
}

std::string PageDataJson()
{
    JsonWriter json;
    json.BeginObject();
    json.Key("texts").BeginObject();
    const std::pair<const char *, const char *> texts[] = {
        {"title", kMainTitle},
        {"please", kPleaseCaption},
        {"type", kTypeCaption},
        {"material", kMaterialCaption},
        {"sideB", kSideBCaption},
        {"wall", kWallCaption},
        {"length", kLengthCaption},
        {"lengthHint", kLengthHint},
        {"calc", kCalcCaption},
        {"results", kResultsCaption},
        {"massPerMetre", kMassPerMetreCaption},
        {"totalMass", kTotalMassCaption},
        {"aboutHint", kAboutButtonHint},
        {"scheme", kSchemeCaption},
        {"schemeHint", kSchemeHint},
        {"schemeName", kSchemeName},
        {"ledName", kLedName},
        {"initialLedHint", kInitialLedHint},
        {"copyHint", kCopyHint},
        {"copyMassPerMetre", kCopyMassPerMetreName},
        {"copyTotalMass", kCopyTotalMassName},
        {"aboutTitle", kAboutTitle},
        {"aboutName", kAboutTextName},
        {"errorTitle", kErrorBoxTitle},
        {"friday13", kFriday13Notice},
    };
    for (const auto &[key, text] : texts)
        json.Key(key).String(text);
    json.EndObject();

    json.Key("layouts").BeginArray();
    for (const TypeLayout &layout : kTypeLayouts) {
        json.BeginObject();
        json.Key("row").String(layout.listRow);
        json.Key("sizeCaption").String(layout.sizeCaption);
        json.Key("showsSideB").Bool(layout.showsSideB);
        json.Key("ledLeft").Int(layout.ledLeft);
        json.Key("ledHint").String(layout.ledHint);
        json.EndObject();
    }
    json.EndArray();

    json.Key("materials").BeginArray();
    for (const Material &material : kMaterials)
        json.String(material.name);
    json.EndArray();

    json.Key("staleAfterEdit").BeginObject();
    for (const InputResults &row : kResultsStaleAfterEdit) {
        json.Key(EditedInputName(row.input)).BeginObject();
        json.Key("massPerMetre").Bool(row.stale.massPerMetre);
        json.Key("totalMass").Bool(row.stale.totalMass);
        json.EndObject();
    }
    json.EndObject();

    json.Key("about").String(AboutText());
    json.EndObject();
    return json.Text();
}

}  // namespace

int main()
{
    const std::string json = PageDataJson();
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() ? 0 : 1;
}
