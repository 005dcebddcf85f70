#pragma once
// A gate a worker thread stops at until the test opens it, so that a test can
// act while the worker is in the middle of its work. Plain C++: the core's
// tests use it without Qt's GUI.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace welmora::test {

class ThreadGate {
public:
    ~ThreadGate() {
        open();
        if (opener_.joinable())
            opener_.join();
    }

    // On the worker: says it is here and waits until the gate is open (ten
    // seconds at most, so that a worker that is no thread of its own makes
    // the test fail instead of hanging).
    void pass() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }

    // On the test's thread: whether `n` passes have begun (gives up after
    // ten seconds, so that a fault fails instead of hanging).
    bool waitForArrivals(int n = 1) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ >= n; });
    }

    int arrivals() {
        const std::lock_guard lock(mutex_);
        return arrived_;
    }

    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    // Opens the gate from another thread, for a call on the test's thread
    // that must wait for the worker: called right before it, the gate mostly
    // opens while the call already waits (starting a thread takes longer than
    // beginning a wait). What the test checks afterwards holds either way.
    void openFromAnotherThread() {
        opener_ = std::thread([this] { open(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool open_ = false;
    std::thread opener_;
};

} // namespace welmora::test
