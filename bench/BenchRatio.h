#pragma once
// Shared by the benchmarks: the per-call counter, and a reporter that, after
// the run, prints each BM_Fixed<Name> case as a ratio to the BM_Float<Name>
// baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bvbench {

/// Items per second, and "per_call": the time of one of the `calls`
/// operations each iteration does.
inline void PerCall(benchmark::State& state, size_t calls)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(calls));
    state.counters["per_call"] =
        benchmark::Counter(double(calls), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                m_timePerIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\nfixed-point time / float time (same run):\n");
        for (const auto& entry : m_timePerIteration) {
            const std::string& name = entry.first;
            if (name.rfind("BM_Fixed", 0) != 0)
                continue;
            const auto baseline = m_timePerIteration.find("BM_Float" + name.substr(8));
            if (baseline == m_timePerIteration.end() || baseline->second <= 0)
                continue;
            std::printf("  %-24s %6.2f\n", name.substr(8).c_str(), entry.second / baseline->second);
        }
    }

private:
    std::map<std::string, double> m_timePerIteration;
};

/// The body of a benchmark main that ends with the ratios.
inline int RunWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bvbench
