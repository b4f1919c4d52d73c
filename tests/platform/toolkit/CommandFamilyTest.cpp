// Command families in a command table that stands in the route right after its target: the
// target's own map first, then the families, then the next target; within the table the family
// added last wins an id, and a family's single id comes before its range.
#include "toolkit/CommandFamily.h"
#include "toolkit/CmdUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class Target : public CCmdTarget
{
public:
    Target(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}
    void handles(UINT id)
    {
        mapCommand(id, [this, id] { m_log->push_back(m_name + ":" + std::to_string(id)); });
    }
    CCmdTarget* active = nullptr;
    CCmdTarget* GetRoutingDelegate() const override { return active; }

private:
    std::string m_name;
    Log* m_log;
};

// A family of the test: names what ran; 900 passes on, 950..959 a range with 955 of its own,
// 960 an update that enables, 961 one that continues routing.
class Family : public CCommandFamily
{
public:
    Family(std::string name, Log* log, std::vector<UINT> ids)
    {
        for (UINT id : ids)
            onCommand(id, [=] { log->push_back(name + ":" + std::to_string(id)); });
        onCommandEx(900, [=](UINT) {
            log->push_back(name + "~900");
            return false;
        });
        onCommandRange(950, 959, [=](UINT id) { log->push_back(name + "[" + std::to_string(id)); });
        onCommand(955, [=] { log->push_back(name + ":955"); });
        onState(960, [=](CCmdUI* ui) {
            ui->SetCheck(1);
            ui->Enable(TRUE);
        });
        onState(961, [](CCmdUI* ui) { ui->ContinueRouting(); });
    }
};

class CommandTableRoute : public testing::Test
{
protected:
    void SetUp() override
    {
        table.SetNextCmdTarget(&app);
        frame.SetNextCmdTarget(&table);
        frame.active = &view;
    }
    Log run(UINT id)
    {
        log.clear();
        frame.OnCommand(id, 0);
        return log;
    }
    Log log;
    Target app{"app", &log}, view{"view", &log}, frame{"frame", &log};
    CCommandTable table{&frame};
};

} // namespace

TEST_F(CommandTableRoute, TheTableAnswersAtItsTargetsPlace)
{
    auto& a = table.add(std::make_unique<Family>("a", &log, std::vector<UINT>{100, 101, 102, 103}));
    table.add(std::make_unique<Family>("b", &log, std::vector<UINT>{103}));
    view.handles(100);
    frame.handles(101);
    app.handles(104);
    app.handles(900);

    EXPECT_EQ(run(100), (Log{"view:100"}));
    EXPECT_EQ(run(101), (Log{"frame:101"}));
    EXPECT_EQ(run(102), (Log{"a:102"}));
    EXPECT_EQ(run(103), (Log{"b:103"}));
    EXPECT_EQ(run(104), (Log{"app:104"}));
    // Both families pass 900 on, the one added last asked.
    EXPECT_EQ(run(900), (Log{"b~900", "app:900"}));
    EXPECT_EQ(run(950), (Log{"b[950"}));
    EXPECT_EQ(run(955), (Log{"b:955"}));
    EXPECT_EQ(run(105), Log{});

    EXPECT_EQ(table.family<Family>(), &a);
    EXPECT_EQ(table.familyOf(102), &a);
    EXPECT_EQ(table.familyOf(105), nullptr);
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(frame.OnCmdMsg(102, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &frame);
    EXPECT_TRUE(log.empty());
}

TEST_F(CommandTableRoute, StatesComeFromTheFamilies)
{
    table.add(std::make_unique<Family>("a", &log, std::vector<UINT>{}));
    CCmdUI checked(960);
    EXPECT_TRUE(checked.DoUpdate(&frame));
    EXPECT_TRUE(checked.enabled());
    EXPECT_EQ(checked.check(), 1);

    // An update that continues routing leaves the item to the route: without a handler it is
    // disabled.
    CCmdUI passed(961);
    passed.DoUpdate(&frame);
    EXPECT_FALSE(passed.enabled());
    EXPECT_FALSE(passed.checkChanged());
    // A command of a family without an update is enabled, as a handler on the route makes it.
    CCmdUI plain(955);
    EXPECT_FALSE(plain.DoUpdate(&frame));
    EXPECT_TRUE(plain.enabled());
}
