#pragma once
// Small helpers of the inspector tests: the rows an inspector shows, typing into a row, and the
// copy flags a recorded controller call carried.
#include "common/RecordingController.h"
#include "dialogs/inspectors/Inspector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace bvtest {

// The rows the inspector shows.
inline std::set<int> shownRows(CInspector& i)
{
    std::set<int> rows;
    for (int row = 1; row <= i.RowCount(false); ++row)
        if (i.IsRowShown(row))
            rows.insert(row);
    return rows;
}

// Types text into a row as the grid would hand it over; true when it was taken.
inline bool typeInto(CInspector& i, int row, const QString& text)
{
    QString error;
    return i.SetText(row, text, error);
}

// The copy flags set at call number call are exactly want (in any order).
inline void expectFlags(const RecordingController& controller, std::size_t call, std::vector<int> want)
{
    std::vector<int> flags = controller.flagsAt(call);
    std::sort(flags.begin(), flags.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(flags, want) << "call " << call;
}

} // namespace bvtest
