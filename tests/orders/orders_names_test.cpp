// How a cell names a pipe type, a material and a column: by name, case and
// Latin-Cyrillic look-alikes aside, or by number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/materials.h"
#include "engine/pipe_type.h"
#include "orders/look_alike.h"
#include "orders/order_file.h"
#include "orders/order_line.h"
#include "ui/type_layouts.h"

namespace truba::orders {
namespace {

using engine::PipeType;

TEST(OrderNames, PipeTypeByNameOrNumber)
{
    const struct {
        std::string cell;
        PipeType type;
    } cases[] = {
        {"круглая", PipeType::Round},
        {"КРУГЛАЯ", PipeType::Round},
        {" Прямоугольная ", PipeType::Rectangular},
        {"квадратная", PipeType::Square},
        {"1", PipeType::Round},
        {"2", PipeType::Rectangular},
        {" 3 ", PipeType::Square},
        {"", PipeType::None},
        {"0", PipeType::None},
        {std::to_string(engine::kPipeTypeCount + 1), PipeType::None},
        {"-1", PipeType::None},
        {"1.0", PipeType::None},
        {"круг", PipeType::None},
        {"round", PipeType::None},
        {"99999999999999999999", PipeType::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.type, ReadPipeType(c.cell)) << c.cell;
}

TEST(OrderNames, MaterialByNameOrNumber)
{
    const int last = engine::kMaterialCount;
    const struct {
        std::string cell;
        int row;
    } cases[] = {
        {"углеродистая сталь", 0},
        {"  УГЛЕРОДИСТАЯ Сталь ", 0},
        // The same grade in Latin, Cyrillic and lower-case Cyrillic letters.
        {"12X18H10T", 16},
        {"12Х18Н10Т", 16},
        {"12х18н10т", 16},
        {"12x18h10t", 16},
        {"12Х18H10т", 16},
        // The table's own rows mix alphabets; any spelling finds them.
        {"04X18H10", 1},
        {"04Х18Н10", 1},
        {"06ХН28МДТ", 2},
        {"06xh28mдt", 2},
        {"08X18H12Б", 11},
        // Д and Б have no Latin look-alike.
        {"06XH28MDT", -1},
        {"08X18H12B", -1},
        {"медь", 23},
        {"ЗОЛОТО", last - 1},
        {"1", 0},
        {"17", 16},
        {std::to_string(last), last - 1},
        {std::to_string(last + 1), -1},
        {"0", -1},
        {"", -1},
        {"сталь", -1},
        {"12X18H10T2", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.row, ReadMaterial(c.cell)) << c.cell;
    ASSERT_EQ("12X18H10T", engine::kMaterials[16].name);

    // Every row of the list by its own name, and nothing by a name past it
    // or far longer than any.
    for (int row = 0; row < last; ++row) {
        const std::string name(engine::kMaterials[static_cast<std::size_t>(row)].name);
        EXPECT_EQ(row, ReadMaterial(name)) << name;
        EXPECT_EQ(-1, ReadMaterial(name + "1")) << name;
    }
    // No two rows fold alike: a name typed as one row is no other.
    std::set<std::string> folded;
    for (const engine::Material &material : engine::kMaterials)
        EXPECT_TRUE(folded.insert(FoldedName(material.name)).second) << material.name;
    for (const ui::TypeLayout &layout : ui::kTypeLayouts) {
        EXPECT_TRUE(folded.insert(FoldedName(layout.listRow)).second) << layout.listRow;
        EXPECT_EQ(layout.type, ReadPipeType(layout.listRow)) << layout.listRow;
    }
    EXPECT_EQ(-1, ReadMaterial(std::string(1000, 'X')));
    EXPECT_EQ(-1, ReadMaterial("углеродистая сталь углеродистая сталь углеродистая сталь"));
}

TEST(OrderNames, ColumnByAnyOfItsNames)
{
    const struct {
        const char *cell;
        std::optional<Column> column;
    } cases[] = {
        {"Тип трубы", Column::Type},
        {"pipe type", Column::Type},
        {"TYPE", Column::Type},
        {"Диаметр, мм", Column::A},
        {"Размер стороны, мм", Column::A},
        {"Size A, mm", Column::A},
        {"Размер А, мм", Column::A},
        {"Размер B, мм", Column::B},
        {"размер в, ММ", Column::B},
        {" Штук ", Column::Pieces},
        {"Mass, kg", Column::Mass},
        {"Масса 1 метра, кг", Column::MassPerMetre},
        {"Ошибка", Column::Error},
        {"Масса", std::nullopt},
        {"Диаметр,мм", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.column, ColumnOfName(c.cell)) << c.cell;
}

}  // namespace
}  // namespace truba::orders
