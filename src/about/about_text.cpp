/*
 * Builds the Russian help text on how pipe masses are calculated, as a list of lines or as one
 * string. The list is put together from the top on each call: fixed paragraphs around density rows
 * that are read from the kMaterials table. The formulas and their constants are plain literals, so
 * only the density rows follow a change in the table.
 */
#include "about_text.h"

#include <cmath>

#include "materials.h"

using namespace Qt::StringLiterals;

namespace {

// Material rows as they are grouped in the text.
constexpr int kCarbonSteel = 0;
constexpr int kFirstGrade = 1;
// Inclusive. The first metal's index must stay one past it, or a row would be left out or shown
// twice.
constexpr int kLastGrade = 20;
constexpr int kFirstMetal = 21;

// The index is not checked here, so it must be from 0 to kMaterialCount - 1.
QString MaterialLine(int index, const QString &ending = {})
{
    // The density is rounded to a whole number, halves away from zero: 7849.5 would show as 7850.
    const Material &material = kMaterials[index];
    return QString::number(std::llround(material.density)) + u" - "_s
           + QString::fromUtf8(material.name.data(), static_cast<qsizetype>(material.name.size())) + ending;
}

}  // namespace

QStringList AboutLines()
{
    QStringList lines{
        u"КАК РАСЧИТЫВАЕТСЯ МАССА ТРУБ"_s,
        QString(),
        u"Для вычисления массы круглых труб "_s,
        u"используется формула"_s,
        QString(),
        u"m = Pi * ro * S * (D - S) * L"_s,
        QString(),
        u"где: Pi = 3.1415926,"_s,
        u"ro - плотность материала трубы,"_s,
        u"S - стенка,"_s,
        u"D - наружный диаметр,"_s,
        u"L - длина трубы."_s,
        QString(),
        u"Используются следующие значения "_s,
        u"плотностей (кг/м3):"_s,
        QString(),
        MaterialLine(kCarbonSteel, u","_s),
        QString(),
    };
    for (int index = kFirstGrade; index <= kLastGrade; ++index)
        // The first grade line has carried a trailing space since the text was written.
        lines << MaterialLine(index, index == kFirstGrade ? u" "_s : QString());
    lines << QString();
    // Rows added at the table's end appear here by themselves. With a kMaterialCount of 24, rows
    // 21 and 22 end in a comma and row 23 in the full stop.
    for (int index = kFirstMetal; index < kMaterialCount; ++index)
        lines << MaterialLine(index, index + 1 < kMaterialCount ? u","_s : u"."_s);
    lines << QStringList{
        QString(),
        u"Значения плотностей взяты из книги:"_s,
        u"Ведарин \"Краткий справочник по "_s,
        u"физике\". М.: Высшая школа, 1976."_s,
        QString(),
        QString(),
        u"МАССА ПРЯМОУГОЛЬНЫХ И КВАДРАТНЫХ"_s,
        u"ТРУБ"_s,
        QString(),
        u"Масса расчитывается по интерполяционной"_s,
        u"формуле, при этом за узловые точки взяты"_s,
        u"массы труб по ГОСТ 8645-68 \"Трубы стальные "_s,
        u"прямоугольные\" и ГОСТ 8639-82 \"Трубы "_s,
        u"стальные квадратные\". Т.о. массы труб со"_s,
        u"стандартными размерами точно соответст-"_s,
        u"вуют ГОСТу."_s,
        QString(),
        u"Для промежуточных размеров (не по ГОСТу)"_s,
        u"расчет согласно формуле из книги:"_s,
        u"Сольмир \"Справочник. Масса одного метра"_s,
        u"труб\". М.: Металлургия, 1966.:"_s,
        QString(),
        u"m = Kp * 0.0157 * S * (A + B - 2.86 * S) * L"_s,
        QString(),
        u"Kp - коэффициент плотности (1 для угл.стали,"_s,
        u"        ro/7850 - для других материалов)"_s,
        u"m - масса, кг"_s,
        u"S - стенка, мм"_s,
        u"A - большая сторона, мм"_s,
        u"B - меньшая сторона, мм"_s,
        u"L - длина, м."_s,
    };
    return lines;
}

QString AboutText()
{
    // The newline goes only between lines, so an empty entry becomes a blank line and the last
    // line has no newline after it.
    return AboutLines().join(u'\n');
}
