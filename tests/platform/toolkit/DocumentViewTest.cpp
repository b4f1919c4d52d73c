// Documents and their views: attaching, leaving, and the update round.
#include "toolkit/Document.h"
#include "toolkit/View.h"
#include "toolkit/core/Object.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Stands for the object a document passes along with an update; the test compares its address, not
// its value.
struct Hint : CObject
{
    int value = 0;
};

struct Log
{
    std::vector<std::pair<int, int>> updates; // view number, hint
};

class LoggingView : public CView
{
public:
    LoggingView(int number, Log& log) : m_number(number), m_log(log) {}
    // The call is logged before onUpdate runs, so the log stays right even if the callback changes
    // the document's list of views.
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override
    {
        m_log.updates.push_back({m_number, int(hint)});
        lastSender = sender;
        lastObject = object;
        if (onUpdate)
            onUpdate();
    }
    CView* lastSender = nullptr;
    CObject* lastObject = nullptr;
    std::function<void()> onUpdate;

private:
    int m_number;
    Log& m_log;
};

// Counts how often the document reports a change in its list of views.
class CountingDocument : public CDocument
{
public:
    void OnChangedViewList() override { ++changes; }
    int changes = 0;
};

} // namespace

TEST(DocumentViewTest, UpdateReachesEveryViewButTheSender)
{
    Log log;
    CountingDocument doc;
    LoggingView a(1, log), b(2, log), c(3, log);
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&c);
    doc.AddView(&b); // once only
    EXPECT_EQ(doc.viewCount(), 3);
    // The repeated AddView of b neither adds a view nor reports a change.
    EXPECT_EQ(doc.changes, 3);
    EXPECT_EQ(b.GetDocument(), &doc);

    Hint hint;
    // The sender b is skipped and the others are called in the order they were added, giving 1 and
    // then 3.
    doc.UpdateAllViews(&b, 77, &hint);
    EXPECT_EQ(log.updates, (std::vector<std::pair<int, int>>{{1, 77}, {3, 77}}));
    EXPECT_EQ(a.lastSender, &b);
    EXPECT_EQ(a.lastObject, &hint);
}

TEST(DocumentViewTest, ViewsLeaveTheirDocument)
{
    Log log;
    CountingDocument doc;
    // Held on the heap so that it can be destroyed while the document still exists.
    auto a = std::make_unique<LoggingView>(1, log);
    LoggingView b(2, log);
    doc.AddView(a.get());
    doc.AddView(&b);

    // A view closed during the round is not called afterwards.
    a->onUpdate = [&] { b.GetDocument()->RemoveView(&b); };
    // A null sender skips no view. View 1 is called first and removes view 2 during the round, so
    // the log holds a single entry.
    doc.UpdateAllViews(nullptr, 1);
    EXPECT_EQ(log.updates, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(b.GetDocument(), nullptr);

    a.reset(); // a destroyed view leaves
    EXPECT_EQ(doc.viewCount(), 0);

    // A view moved to another document leaves the first.
    CountingDocument other;
    doc.AddView(&b);
    other.AddView(&b);
    EXPECT_EQ(doc.viewCount(), 0);
    EXPECT_EQ(b.GetDocument(), &other);
}

TEST(DocumentViewTest, ADocumentGoneLeavesItsViewsWithout)
{
    Log log;
    // Declared outside the inner block so that the view outlives its document and its pointer can
    // be checked afterwards.
    LoggingView a(1, log);
    {
        CDocument doc;
        doc.AddView(&a);
    }
    EXPECT_EQ(a.GetDocument(), nullptr);
}
