#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

// Work done beside the GUI thread, one job after another on one thread of its
// own, in the order given. On a machine of two cores a second such thread
// would only take turns with the GUI thread: the jobs given first (the texts
// the windows wait for) would end later, and the GUI thread would be slower.
class BackgroundQueue {
public:
    // The program's queue; its thread starts with the first job.
    static BackgroundQueue &shared();

    BackgroundQueue() = default;
    // Jobs not yet started are dropped (their futures say so); the one
    // running is waited for.
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue &) = delete;
    BackgroundQueue &operator=(const BackgroundQueue &) = delete;

    // Queues `job`: its result, or what it raised, comes through the future.
    // Raises std::system_error when no thread is to be had.
    template <typename Job>
    std::future<std::invoke_result_t<Job>> run(Job job)
    {
        using Task = std::packaged_task<std::invoke_result_t<Job>()>;
        auto task = std::make_shared<Task>(std::move(job));
        std::future<std::invoke_result_t<Job>> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

private:
    void post(std::function<void()> job);
    void work();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_ending = false;
    std::thread m_thread;
};
