/*
 * Runs jobs one at a time on a single worker thread that post starts on first use. Jobs wait in a
 * deque guarded by m_lock, and m_wake signals a new job or the end.
 */
#include "platform/backgroundqueue.h"

BackgroundQueue &BackgroundQueue::shared()
{
    static BackgroundQueue queue;
    return queue;
}

BackgroundQueue::~BackgroundQueue()
{
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Unstarted jobs are moved out under the lock and destroyed after it is released.
        m_ending = true;
        dropped.swap(m_jobs);
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundQueue::post(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Starting the thread under the lock keeps two first posts from starting two threads.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { work(); });
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void BackgroundQueue::work()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
        // The end is checked before the jobs, so queued jobs are never run.
        if (m_ending)
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // The lock is released while a job runs, so post can keep queueing.
        lock.unlock();
        job();
        job = nullptr; // what the job held goes before the next one starts
        lock.lock();
    }
}
