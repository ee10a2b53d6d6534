// Prints the counts of the program's tables as one JSON object, for the
// checks and scripts that need them outside C++: the texts that write them
// out (facts_in_texts.py) and the Calculate fuzzer's seeds past the lists'
// ends (fuzz/make_calculate_seeds.py).
#include <cstdio>

#include "engine/materials.h"
#include "engine/pipe_type.h"

int main()
{
    using namespace truba::engine;
    const int printed = std::printf("{\"materialCount\": %d, \"pipeTypeCount\": %d, \"steelGradeCount\": %d}\n",
        kMaterialCount, kPipeTypeCount, kSteelGrades.last - kSteelGrades.first + 1);
    return printed > 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
