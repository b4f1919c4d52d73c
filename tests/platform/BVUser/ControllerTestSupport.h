#pragma once
// Shared by the controller tests: a main frame that records WM_MODEL_CHANGED and answers the
// window layout requests, snapshots of the whole model, and a fixture that gives every test a
// fresh project bound to that frame.
#include "BVUser/Controller.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "toolkit/core/PrivateMessages.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace bvtest {

class RecordingFrame : public CMsgTarget
{
public:
    struct Msg
    {
        UINT msg;
        WPARAM code;
        LPARAM value;
    };
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WRITE_WINDOW_LAYOUT) {
            auto* out = reinterpret_cast<obfstream*>(lParam);
            layoutWrites++;
            if (layoutThrows)
                throw std::bad_alloc();
            *out << std::int16_t(12) << std::int32_t(layoutWidth) << std::int32_t(1080);
            return writeAnswer;
        }
        if (message == WM_READ_WINDOW_LAYOUT) {
            auto* in = reinterpret_cast<ibfstream*>(lParam);
            std::int16_t header = 0;
            std::int32_t w = 0, h = 0;
            *in >> header >> w >> h;
            layoutReads++;
            readWidth = w;
            return *in && header == 12 ? 0 : 8;
        }
        messages.push_back({message, wParam, lParam});
        return 1;
    }
    // The change codes received so far, and forgetting them.
    std::vector<int> codes() const
    {
        std::vector<int> out;
        for (const Msg& m : messages)
            if (m.msg == WM_MODEL_CHANGED)
                out.push_back(int(m.code));
        return out;
    }
    void clear() { messages.clear(); }

    std::vector<Msg> messages;
    int layoutWrites = 0;
    int layoutReads = 0;
    int layoutWidth = 1920;
    int readWidth = 0;
    LRESULT writeAnswer = 0;
    bool layoutThrows = false; // as if memory ran out while the project was written
};

// Everything the model and structure write, identifiers, order and selection included.
inline QByteArray modelSnapshot()
{
    obfstream out;
    theModel.write(out);
    theStructure.write(out);
    theProject.write(out);
    return out.data();
}

class ControllerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        CData::resetCopyFlags();
        theController.initialize(&frame, WM_MODEL_CHANGED);
        theController.openNewProject();
        theController.resetGenerateMessageCounts();
        frame.clear();
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
        theController.copyBoard().clear();
        theController.initialize(nullptr, 0);
    }

    CNode* node(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theController.add(n));
        return n;
    }
    CMember* member(CNode* a, CNode* b)
    {
        auto* m = new CMember(a, b);
        QString why;
        EXPECT_TRUE(theController.add(m, &why)) << why.toStdString();
        return m;
    }

    RecordingFrame frame;
};

} // namespace bvtest
