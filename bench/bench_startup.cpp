// The start: from exec to the window on the screen, the program against a
// minimal Qt window with four tabs (bench_minimal_window) and against that
// window with the plain Qt controls of the program's first picture in it
// (bench_floor_window, the least any Qt program showing them needs). Each
// is run as a child process that ends right after its first paint (the
// program with WELMORA_EXIT_AFTER_FIRST_PAINT=1); the processor time (user +
// system) and the peak resident memory of each child come from wait4().
//
// One benchmark run starts the three in turn, rotating which goes first,
// after one start of each that is not counted (it fills the file caches).
// The counters are the medians of each and the ratios over the minimal
// window: cpu_ratio and rss_ratio for the program (the goal is at most 1.2
// for both), floor_cpu_ratio and floor_rss_ratio for the controls alone.
//
// The children run off-screen unless QT_QPA_PLATFORM says otherwise (under
// xvfb-run: QT_QPA_PLATFORM=xcb xvfb-run -a bench_startup), with settings,
// data and runtime folders of their own, so that each start is a first start
// and nothing of the user's is read or written. WELMORA_STARTUP_RUNS sets the
// number of starts of each (default 15); WELMORA_STARTUP_PROGRAM names another
// build of the program to measure (an earlier one, to compare).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Usage {
    double cpuSeconds = 0;
    double peakMiB = 0;
};

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

// The environment of a child: the caller's, with the folders and the
// platform of the benchmark.
std::vector<std::string> childEnvironment(const std::string& home) {
    std::vector<std::string> env;
    const char* replaced[] = {"XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR=",
                              "WELMORA_EXIT_AFTER_FIRST_PAINT=", "QT_QPA_PLATFORM="};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(std::begin(replaced), std::end(replaced),
                         [&](const char* r) { return entry.rfind(r, 0) == 0; }))
            env.push_back(entry);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    env.push_back(std::string("QT_QPA_PLATFORM=") +
                  (platform && *platform ? platform : "offscreen"));
    env.push_back("XDG_CONFIG_HOME=" + home + "/config");
    env.push_back("XDG_DATA_HOME=" + home + "/data");
    env.push_back("XDG_RUNTIME_DIR=" + home + "/runtime");
    env.push_back("WELMORA_EXIT_AFTER_FIRST_PAINT=1");
    return env;
}

// Starts `program` and waits for its end; nothing when it did not end on its
// own with status 0 within a minute.
std::optional<Usage> runOnce(const char* program, const std::vector<std::string>& env) {
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execve(program, argv, envp.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return std::nullopt;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    // ru_maxrss is in KiB on Linux.
    return Usage{seconds(usage.ru_utime) + seconds(usage.ru_stime),
                 double(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int runs() {
    const char* n = std::getenv("WELMORA_STARTUP_RUNS");
    const int value = n ? std::atoi(n) : 15;
    return std::max(1, value);
}

void BM_StartToFirstPaint(benchmark::State& state) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/welmora-startup-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string home = pattern;
    for (const char* sub : {"/config", "/data", "/runtime"})
        mkdir((home + sub).c_str(), 0700);
    const std::vector<std::string> env = childEnvironment(home);

    const char* other = std::getenv("WELMORA_STARTUP_PROGRAM");
    constexpr int kPrograms = 3;
    const char* programs[kPrograms] = {other && *other ? other : WELMORA_PROGRAM,
                                       WELMORA_MINIMAL_WINDOW, WELMORA_FLOOR_WINDOW};
    std::vector<double> cpu[kPrograms], rss[kPrograms];
    bool failed = false;
    for (auto _ : state) {
        for (const char* p : programs)
            if (!runOnce(p, env))
                failed = true;
        for (int round = 0; round < runs() && !failed; ++round) {
            for (int k = 0; k < kPrograms; ++k) {
                const int which = (round + k) % kPrograms;
                const std::optional<Usage> u = runOnce(programs[which], env);
                if (!u) {
                    failed = true;
                    break;
                }
                cpu[which].push_back(u->cpuSeconds);
                rss[which].push_back(u->peakMiB);
            }
        }
        if (!failed)
            state.SetIterationTime(median(cpu[0]));
    }
    std::error_code ignored;
    fs::remove_all(home, ignored);
    if (failed) {
        state.SkipWithError("a start did not reach its first paint");
        return;
    }
    const double programCpu = median(cpu[0]), windowCpu = median(cpu[1]);
    const double programRss = median(rss[0]), windowRss = median(rss[1]);
    const double floorCpu = median(cpu[2]), floorRss = median(rss[2]);
    state.counters["program_cpu_ms"] = programCpu * 1000;
    state.counters["window_cpu_ms"] = windowCpu * 1000;
    state.counters["cpu_ratio"] = programCpu / windowCpu;
    state.counters["program_rss_MiB"] = programRss;
    state.counters["window_rss_MiB"] = windowRss;
    state.counters["rss_ratio"] = programRss / windowRss;
    state.counters["floor_cpu_ms"] = floorCpu * 1000;
    state.counters["floor_rss_MiB"] = floorRss;
    state.counters["floor_cpu_ratio"] = floorCpu / windowCpu;
    state.counters["floor_rss_ratio"] = floorRss / windowRss;
}

BENCHMARK(BM_StartToFirstPaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
