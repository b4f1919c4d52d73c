#pragma once
// METIS, which makes the nested-dissection orderings, draws its random numbers from the C
// library's rand() and seeds it with srand() at the start of every ordering. The C library keeps
// one generator for the whole process, so two orderings made at the same time on two threads
// would draw from each other's sequence, and their results would depend on timing.
//
// This library gives the process rand() and srand() with one generator per thread, each giving
// exactly the C library's sequence for a seed. Whether they are the ones the process uses
// depends on the order in which the program's libraries were loaded; orderings run side by side
// only when they are.

// True when rand() and srand() in this process are this library's, one generator per thread.
bool MetisRandomPerThread();
