#pragma once
// How many cores the factorisation and the block solves use. Their dense work (the supernodes'
// multiplies and triangular solves) runs in the BLAS; a threaded OpenBLAS shares it among its
// threads, a serial BLAS runs it on the calling thread whatever is asked.
//
// The count asked for comes from, in this order: the environment variable BREVANT_SOLVER_THREADS
// (tests and scripts fix it so), setRequested (the program's setting), all cores. Small pieces of
// work stay on one core: handing them to other threads costs more than it saves. What is small
// is kThreadedWork, or BREVANT_SOLVER_THREADED_WORK (in floating-point operations) when set.
#include <cstddef>
#include <cstdint>
#include <functional>

class CSolverThreads
{
public:
    // Factors and solves of fewer floating-point operations than this run on one core.
    static constexpr double kThreadedWork = 2e9;

    // count: cores to use, 0 (or below) for every core of the machine.
    static void setRequested(int count);
    // The cores asked for (at least 1), hardwareCores when all are.
    static int requested();
    static int hardwareCores();
    // True when the BLAS can run threads (a threaded OpenBLAS is loaded).
    static bool blasThreaded();
    // The cores a piece of work of this many floating-point operations uses: those asked for, and
    // when all cores are, those that the other work of the machine leaves free.
    static int forWork(double flops);
    // The threads of the solver's own parallel work (orderings, element loops), which does not
    // go through the BLAS: those asked for, and when all cores are, those left free.
    static int forTasks();
    // Sets count doubles from x to zero, on up to `threads` threads. The first write to fresh
    // memory makes the kernel clear each of its pages, which for large blocks takes longer than
    // the writing and is shared among the threads.
    static void zero(double* x, std::size_t count, int threads);
    // Runs member(0) .. member(threads - 1), each on a thread of its own, the calling thread
    // taking member(0), and returns when all have. A thread the system cannot give is left out:
    // the members should take their work from a shared queue, so that the others do it.
    static void team(int threads, const std::function<void(int)>& member);
    // Runs work(item, member) for item 0 .. count - 1 on a team of up to `threads` members, which
    // take the items in turn (member: which of the team runs it, 0 .. threads - 1, for workspaces
    // of its own). The first exception stops the members taking more items and is thrown here
    // once all have returned.
    static void eachItem(int threads, std::int64_t count, const std::function<void(std::int64_t, int)>& work);
    // Runs work(first, last) over the items 0 .. count - 1 in ranges (a few per thread) that a
    // team of up to `threads` members takes in turn; all of them on the calling thread for one.
    static void eachRange(int threads, std::int64_t count, const std::function<void(std::int64_t, std::int64_t)>& work);
    // The machine's cores less those busy (by the load average of the last minute), at least 1.
    static int freeCores();
    static double threadedWork();
    // The BLAS's thread count now (1 for a serial BLAS).
    static int blasThreads();
};

// Sets the BLAS's thread count for its lifetime and puts the previous count back when it ends,
// also when an analysis is stopped or fails, so that no BLAS thread keeps working after it.
class CSolverThreadScope
{
public:
    explicit CSolverThreadScope(int count);
    ~CSolverThreadScope();
    CSolverThreadScope(const CSolverThreadScope&) = delete;
    CSolverThreadScope& operator=(const CSolverThreadScope&) = delete;

private:
    int mPrevious = 0;
};
