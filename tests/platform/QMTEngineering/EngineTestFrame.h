#pragma once
// A main frame for the engine's tests: records every engine message with a copy of its text and
// answers progress messages as a script says.
#include "toolkit/core/Message.h"
#include "toolkit/core/PrivateMessages.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace enginetest {

// The longest a test waits for the engine's background work: a set-up that hangs fails the test
// that waited (TASK_TIME_ABORT) instead of stopping the whole run.
constexpr int kWaitMs = 60000;

// Records every engine message with a copy of its text; progress replies come from a script.
class RecordingFrame : public CMsgTarget
{
public:
    struct Call
    {
        UINT message;
        WPARAM wParam;
        QString text;
    };
    std::vector<Call> calls;
    std::function<LRESULT(WPARAM)> progressReply = [](WPARAM) { return LRESULT(1); };
    std::function<void()> onProgress;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const auto* text = reinterpret_cast<const QString*>(lParam);
        calls.push_back({message, wParam, text ? *text : QString()});
        if (message != WM_ENGINE_PROGRESS)
            return 1;
        if (onProgress)
            onProgress();
        return progressReply(wParam);
    }

    std::vector<Call> of(UINT message) const
    {
        std::vector<Call> out;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                     [&](const Call& c) { return c.message == message; });
        return out;
    }
    std::vector<UINT> messagesBut(UINT skipped) const
    {
        std::vector<UINT> out;
        for (const Call& c : calls)
            if (c.message != skipped)
                out.push_back(c.message);
        return out;
    }
};

} // namespace enginetest
