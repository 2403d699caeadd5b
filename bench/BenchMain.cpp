// The benchmark program's start: the same start-up registrations the game makes, then every
// benchmark.
#include <benchmark/benchmark.h>

#include "start/GameStart.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    gamestart::Install();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
