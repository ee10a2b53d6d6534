#include <benchmark/benchmark.h>

#include "core/number_text.h"
#include "core/pipe_mass.h"

namespace {

using namespace extended_literals;

void BM_RoundPipeMass(benchmark::State &state)
{
    Extended d = 57, s = 3.5_ext;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(RoundPipeMass(16, d, s));
    }
}
BENCHMARK(BM_RoundPipeMass);

void ProfileAt(benchmark::State &state, Extended a, Extended b, Extended s)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(ProfilePipeMass(16, a, b, s));
    }
}
void BM_ProfilePipeMass_FirstNode(benchmark::State &state)
{
    ProfileAt(state, 15, 10, 1);
}
void BM_ProfilePipeMass_LastNode(benchmark::State &state)
{
    ProfileAt(state, 120, 120, 8);
}
void BM_ProfilePipeMass_NoNode(benchmark::State &state)
{
    ProfileAt(state, 100, 60, 4);
}
BENCHMARK(BM_ProfilePipeMass_FirstNode);
BENCHMARK(BM_ProfilePipeMass_LastNode);
BENCHMARK(BM_ProfilePipeMass_NoNode);

void BM_ReadNumber(benchmark::State &state)
{
    const std::string text = "1420.75";
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNumber(text));
}
BENCHMARK(BM_ReadNumber);

void BM_CommaToPoint(benchmark::State &state)
{
    const std::string text = "3,5";
    for (auto _ : state)
        benchmark::DoNotOptimize(CommaToPoint(text));
}
BENCHMARK(BM_CommaToPoint);

void BM_FormatMassPerMetre(benchmark::State &state)
{
    Extended m = 4.6178657_ext;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(FormatMassPerMetre(m, "."));
    }
}
BENCHMARK(BM_FormatMassPerMetre);

}  // namespace
