#pragma once
// Computes the minimal sums of a truth table on a thread of its own, so that
// the truth-table window keeps answering while they are searched. The search
// is the core's (minimalEquationLinesWithin, under one budget for the whole
// table); this only runs it, stops it through the budget's cancel flag and
// hands the lines back on the interface thread.

#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "truthtable/equation_layout.h"
#include "truthtable/minimal_sum.h"

namespace gvl {
struct TruthTable;
}

namespace gvl::gui {

class MinimalSumsRunner : public QObject {
    Q_OBJECT
public:
    explicit MinimalSumsRunner(QObject *parent = nullptr);
    // Cancels any work and waits for its thread.
    ~MinimalSumsRunner() override;

    // Starts the minimal sums of `table`, cancelling any work under way.
    void start(const gvl::TruthTable &table);
    // Cancels the work under way, if any, and waits for its thread (the
    // search notices the flag between two steps). Its lines are dropped.
    void cancel();
    bool running() const { return static_cast<bool>(job_); }

    // The time the search of one table may take (kMinimalSumsTime).
    void setTime(std::chrono::milliseconds time) { time_ = time; }
    // Whether the last work that ended had been cancelled before its deadline.
    bool lastStoppedEarly() const { return lastStoppedEarly_; }

signals:
    // The work started last ended; its lines follow.
    void finished(const std::vector<gvl::EquationLine> &lines);

private:
    struct Job;
    void finish(const std::shared_ptr<Job> &job);

    std::shared_ptr<Job> job_;
    std::thread thread_;
    std::chrono::milliseconds time_ = gvl::kMinimalSumsTime;
    bool lastStoppedEarly_ = false;
};

}  // namespace gvl::gui
