/*
 * Checks BackgroundQueue::run: four jobs given in a row run one at a time, in order, all on one
 * thread other than the test's, while a gate held by the first keeps the rest waiting; and a job
 * that throws hands the exception to its own future without stopping the job after it.
 */
#include "platform/backgroundqueue.h"

#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

class BackgroundQueueTest : public QObject {
    Q_OBJECT

private slots:
    void jobsRunOneAfterAnotherInTheOrderGiven();
    void whatAJobRaisesComesThroughItsFuture();
};

void BackgroundQueueTest::jobsRunOneAfterAnotherInTheOrderGiven()
{
    BackgroundQueue queue;
    // The first job blocks on this gate, so the later jobs can only run by overlapping with it or
    // by waiting for it.
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<int> running = 0;
    // The highest number of jobs seen running at once; it must stay 1.
    std::atomic<int> mostRunning = 0;
    std::vector<int> order; // written by the queue's thread alone
    const auto job = [&](int number) {
        return [&, number] {
            // Each job raises the running count on entry and records the largest value seen.
            mostRunning = std::max(mostRunning.load(), ++running);
            if (number == 1)
                opened.wait(); // the first job holds the others back
            order.push_back(number);
            --running;
            return std::this_thread::get_id();
        };
    };
    std::vector<std::future<std::thread::id>> done;
    for (int number = 1; number <= 4; ++number)
        done.push_back(queue.run(job(number)));
    // With the first job held, the fourth must not finish within 50 ms.
    QCOMPARE(done.back().wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Opening the gate lets the first job end and the rest follow.
    gate.set_value();

    std::vector<std::thread::id> threads;
    for (auto &result : done)
        threads.push_back(result.get());
    QCOMPARE(order, (std::vector<int>{1, 2, 3, 4}));
    QCOMPARE(mostRunning.load(), 1);
    QVERIFY(threads[0] != std::this_thread::get_id());
    // All four ids are the same thread.
    QCOMPARE(std::count(threads.begin(), threads.end(), threads[0]), 4);
}

void BackgroundQueueTest::whatAJobRaisesComesThroughItsFuture()
{
    BackgroundQueue queue;
    // A job that throws instead of returning a value.
    std::future<int> failed = queue.run([]() -> int { throw std::runtime_error("no such file"); });
    std::future<int> after = queue.run([] { return 7; });
    // The exception comes out of the failed job's own future, and the job queued after it still
    // runs and returns 7.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, failed.get());
    QCOMPARE(after.get(), 7);
}

QTEST_GUILESS_MAIN(BackgroundQueueTest)
#include "backgroundqueue_test.moc"
