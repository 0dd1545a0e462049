/*
 * Runs the minimal-sum search for one table on a worker thread, one run at a time, and emits
 * finished on the interface thread. Each start cancels and joins the previous run. The job is
 * shared between the thread and the runner, and finish compares it with job_, so the results of a
 * job that was replaced or cancelled are dropped.
 */
#include "truthtable/minimal_sums_runner.h"

#include <QMetaObject>

#include "truthtable/truth_table.h"

namespace gvl::gui {

struct MinimalSumsRunner::Job {
    gvl::TruthTable table;
    std::atomic<bool> cancel{false};
    std::vector<gvl::EquationLine> lines;
    bool stoppedEarly = false;
};

MinimalSumsRunner::MinimalSumsRunner(QObject *parent) : QObject(parent) {}

MinimalSumsRunner::~MinimalSumsRunner() { cancel(); }

void MinimalSumsRunner::start(const gvl::TruthTable &table)
{
    cancel();
    auto job = std::make_shared<Job>();
    job->table = table;
    job_ = job;
    const std::chrono::milliseconds time = time_;
    thread_ = std::thread([this, job, time] {
        gvl::SearchBudget budget{std::chrono::steady_clock::now() + time, &job->cancel};
        job->lines = gvl::minimalEquationLinesWithin(job->table, budget);
        // Counts as stopped early only when the cancel flag is set and the time limit has not yet
        // passed.
        job->stoppedEarly = job->cancel.load() && std::chrono::steady_clock::now() < budget.deadline;
        // Back on the interface thread; dropped if the runner is gone by then.
        QMetaObject::invokeMethod(
            this, [this, job] { finish(job); }, Qt::QueuedConnection);
    });
}

void MinimalSumsRunner::cancel()
{
    if (!thread_.joinable())
        return;
    if (job_)
        job_->cancel.store(true);
    thread_.join();
    if (job_)
        lastStoppedEarly_ = job_->stoppedEarly;
    job_.reset();
}

void MinimalSumsRunner::finish(const std::shared_ptr<Job> &job)
{
    // A job cancelled or replaced since has nothing to say.
    if (job != job_ || job->cancel.load())
        return;
    if (thread_.joinable())
        thread_.join();
    lastStoppedEarly_ = job->stoppedEarly;
    job_.reset();
    emit finished(job->lines);
}

}  // namespace gvl::gui
