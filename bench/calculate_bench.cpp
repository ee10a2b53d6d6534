// The Calculate command through the real main window: from the click on
// "Расчет" until both result fields hold their texts. Offscreen, so it runs
// without a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

#include "main/main_window.h"

using namespace truba::main_window;

namespace {

// One application for every benchmark, made on first use (benchmark_main owns
// main()); offscreen unless a platform was chosen.
void EnsureApplication()
{
    if (QApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "calculate_bench";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
}

// A fixed ordinary day and a point separator, so the lockout never applies and
// the results read the same on every machine.
TfmMain::Environment FixedEnvironment()
{
    return {
        [] { return QDate(2024, 3, 4); },
        [] { return QStringLiteral("."); },
    };
}

bool ResultsAreRight(const TfmMain &window)
{
    return window.edPogMass->text() == QStringLiteral("4.62") && window.edMass->text() == QStringLiteral("55.4");
}

void FillFields(TfmMain &window)
{
    window.edA->setText(QStringLiteral("57"));
    window.edSt->setText(QStringLiteral("3,5"));
    window.edL->setText(QStringLiteral("12"));
}

// The click alone. Between runs (not timed) the wall goes back to "3,5", which
// also clears both results, so each click rewrites the comma and writes both
// results anew; pending repaints run there too, as they would between clicks.
void BM_CalculateClick(benchmark::State &state)
{
    EnsureApplication();
    TfmMain window(FixedEnvironment());
    window.show();
    FillFields(window);
    QApplication::processEvents();
    window.btCalc->click();
    if (!ResultsAreRight(window)) {
        state.SkipWithError("wrong results after the first click");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        window.edSt->setText(QStringLiteral("3,5"));
        QApplication::processEvents();
        state.ResumeTiming();
        window.btCalc->click();
    }
    if (!ResultsAreRight(window))
        state.SkipWithError("wrong results after the last click");
}
BENCHMARK(BM_CalculateClick)->Unit(benchmark::kMicrosecond);

// The same with the wall reset timed too, and no event processing between
// runs: one figure for "type the wall, press Calculate" without the pause cost.
void BM_CalculateWithWallReset(benchmark::State &state)
{
    EnsureApplication();
    TfmMain window(FixedEnvironment());
    window.show();
    FillFields(window);
    QApplication::processEvents();
    for (auto _ : state) {
        window.edSt->setText(QStringLiteral("3,5"));
        window.btCalc->click();
    }
    if (!ResultsAreRight(window))
        state.SkipWithError("wrong results after the last click");
}
BENCHMARK(BM_CalculateWithWallReset)->Unit(benchmark::kMicrosecond);

}  // namespace
