#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

// What the benchmarks share: their output, medians, and this process's CPU time.
namespace tramonel::bench {

inline QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
    double slowest = 0; // wall
    int rows = 0;
};

// Medians of `runs` calls, after one unmeasured call to warm the caches.
inline Timing time(int runs, const std::function<int()>& work)
{
    Timing r;
    r.rows = work();
    std::vector<double> wall;
    std::vector<double> cpu;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        const double c = cpuMs();
        t.start();
        work();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - c);
    }
    r.slowest = wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end());
    r.wall = median(wall);
    r.cpu = median(cpu);
    return r;
}

// Times `work` and prints a line: "what: N rows, median M ms (cpu C ms), slowest S ms
// (R runs)"; the CPU time tells a slow statement from a busy machine.
inline void measure(const QString& what, int runs, const std::function<int()>& work)
{
    const Timing t = time(runs, work);
    out() << what << ": " << t.rows << " rows, median " << QString::number(t.wall, 'f', 1) << " ms (cpu "
          << QString::number(t.cpu, 'f', 1) << " ms), slowest " << QString::number(t.slowest, 'f', 1) << " ms (" << runs
          << " runs)\n";
    out().flush();
}

// "--runs N" of the arguments, or `fallback`; at least 1.
inline int runsArgument(const QStringList& args, int fallback)
{
    const int at = args.indexOf("--runs");
    return std::max(1, at > 0 ? args.value(at + 1).toInt() : fallback);
}

} // namespace tramonel::bench
