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

/// Keeps each case's time per iteration by name: wall time, or the game
/// thread's CPU time when asked.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    explicit TimeReporter(bool cpuTime = false) : m_cpuTime(cpuTime) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                m_timePerIteration[r.benchmark_name()] = m_cpuTime ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    /// The named case's time per iteration; 0 when it did not run.
    double Time(const std::string& name) const
    {
        const auto it = m_timePerIteration.find(name);
        return it == m_timePerIteration.end() ? 0.0 : it->second;
    }

protected:
    std::map<std::string, double> m_timePerIteration;

private:
    bool m_cpuTime;
};

class RatioReporter : public TimeReporter {
public:
    void PrintRatios() const
    {
        std::printf("\nfixed-point time / float time (same run):\n");
        for (const auto& entry : m_timePerIteration) {
            const std::string& name = entry.first;
            if (name.rfind("BM_Fixed", 0) != 0)
                continue;
            const double baseline = Time("BM_Float" + name.substr(8));
            if (baseline <= 0)
                continue;
            std::printf("  %-24s %6.2f\n", name.substr(8).c_str(), entry.second / baseline);
        }
    }
};

/// The body of a benchmark main: runs the cases through reporter, then after().
template <typename Reporter, typename After>
int RunWith(int argc, char** argv, Reporter& reporter, After after)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    after();
    benchmark::Shutdown();
    return 0;
}

/// The body of a benchmark main that ends with the ratios.
inline int RunWithRatios(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWith(argc, argv, reporter, [&reporter] { reporter.PrintRatios(); });
}

}  // namespace bvbench
