#pragma once
// The solution of A x = b with a supernodal Cholesky factor A = P' L L' P, on several threads by
// the supernodal tree, for blocks of right-hand sides too narrow for a threaded BLAS to pay.
//
// Forward (L y = P b): the subtrees of the tree are tasks of their own, each solved bottom-up on
// one thread, every supernode gathering the products of its descendants' rows in its columns
// (left-looking), so that a task writes only its own rows. The supernodes above those subtrees
// then run one at a time, the threads sharing out their updates, each into an accumulator of its
// own. Backward (L' z = y): the same supernodes near the root first, top-down, each reading the
// finished rows below its own, then the subtrees side by side.
#include <cstdint>

struct cholmod_factor_struct;

// x = P' L^-T L^-1 P b for `columns` right-hand sides of n rows each, column after column (b and
// x may be the same), on up to `threads` threads. The factor must be supernodal and LL' (as
// CHOLMOD's numerical factorisation and FactorSupernodes leave it). False when it is not, or when
// memory ran out (x is then undefined).
bool SolveSupernodes(const cholmod_factor_struct& factor, const double* b, double* x, std::int64_t columns,
                     int threads);
