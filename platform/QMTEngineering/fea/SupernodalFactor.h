#pragma once
// The numerical part of a supernodal Cholesky factorisation on several threads, into a symbolic
// factor made by CHOLMOD's analysis and in CHOLMOD's own layout, so that CHOLMOD's solves and
// everything else that reads the factor work on it unchanged.
//
// Each supernode is a task that is ready once every supernode that updates it is done. It gathers
// those updates (left-looking, one dense multiply per updating supernode), then factors its
// diagonal block and solves the rows below. Supernodes of separate subtrees run side by side on
// the threads, each with a one-thread BLAS; the few large supernodes near the root, which are all
// that is left at the end, run one after the other, all the threads gathering the updates of a
// share of its columns each, then the BLAS on all the threads factoring it. A task writes
// only its own supernode's values, and is the first to touch them, so the clearing of fresh
// memory is shared among the threads too.
#include <functional>

struct cholmod_sparse_struct;
struct cholmod_factor_struct;
struct cholmod_common_struct;

// Factors the symmetric matrix a (its upper triangle, in the caller's numbering) into the
// supernodal symbolic factor (or supernodal LL' factor of the same pattern) from
// cholmod_l_analyze, as cholmod_l_factorize would: an LL' supernodal factor, with minor = n;
// when a pivot is not positive, common.status is CHOLMOD_NOT_POSDEF and minor the first column
// (in the factor's order) where that happens, the columns before it factored. Returns false,
// with common.status telling why, when it could not run (no memory, a factor it cannot take).
//
// progress, when given, is asked now and then (from any of the threads) with the fraction of the
// work done; once it answers false no further supernode is begun, and the call ends with
// common.status CHOLMOD_INVALID and *stopped set (the factor then holds nothing of use).
bool FactorSupernodes(cholmod_sparse_struct& a, cholmod_factor_struct& factor, cholmod_common_struct& common,
                      int threads, const std::function<bool(double)>* progress = nullptr, bool* stopped = nullptr);
