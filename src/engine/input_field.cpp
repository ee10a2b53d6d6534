/*
 * Maps an input's name to its stored text, handing out references so that nothing is copied.
 */
#include "engine/input_field.h"

namespace truba::engine {

const std::string &FieldTexts::Of(InputField field) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    switch (field) {
    case InputField::A:
        return a;
    case InputField::B:
        return b;
    case InputField::Wall:
        return wall;
    case InputField::Length:
        return length;
    case InputField::None:
    case InputField::Type:
    case InputField::Material:
        break;
    }
    return kNone;
}

}  // namespace truba::engine
