// The owner-drawn report list: its item and column records, cutting texts to their column,
// dragging columns by their headings, the column order, and sorting by a column click.
#include "dialogs/framework/BVHeaderCtrl.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/ListWindColumn.h"
#include "dialogs/framework/ListWindItem.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Exercises the list both by direct calls and by mouse events sent to its header, then compares
// the headings with the list's order record. In that record the entry at a position is the number
// the column had when it was inserted. Owners that supply texts or sort rows get a position and
// must translate it with columnAt, or after a drag the data would stand under the wrong heading.
// Rows carry an index into the owner's data as their item data, which sorting passes to the
// comparison function.
QStringList headings(const CListCtrl& list)
{
    QStringList out;
    for (int i = 0; i < list.GetColumnCount(); ++i)
        out << list.GetColumnText(i);
    return out;
}

// columnOrder() is a bare pointer without a length, so the caller says how many entries to copy.
std::vector<int> order(const CBVListCtrl& list, int n)
{
    return std::vector<int>(list.columnOrder(), list.columnOrder() + n);
}

// A list of four 80-pixel columns A to D, shown, with rows whose texts come from the owner.
struct FourColumns
{
    CBVListCtrl list;
    explicit FourColumns(int rows = 0)
    {
        // The mouse tests count on these positions: A starts at x = 0, B at 80, C at 160 and D at
        // 240, and D ends at 320.
        for (const char* h : {"A", "B", "C", "D"})
            list.InsertColumn(list.GetColumnCount(), QString::fromLatin1(h), LVCFMT_LEFT, 80);
        for (int r = 0; r < rows; ++r) {
            TListWindItem item(LVIF_TEXT | LVIF_PARAM);
            item.SetIndex(r);
            item.pszText = LPSTR_TEXTCALLBACK;
            item.SetItemData(r);
            list.InsertItem(&item);
        }
        // The width leaves empty header to the right of D, where a drop at x = 390 lands.
        list.resize(400, 200);
        list.show();
        // Lets the pending show and layout events run before a test reads positions or sends mouse
        // events.
        QCoreApplication::processEvents();
    }
    // Mouse events on the header, in its viewport's coordinates.
    void mouse(QEvent::Type type, int x, Qt::MouseButtons buttons)
    {
        // A QHeaderView is a scroll area and handles mouse input through its viewport, so the
        // events go there and not to the header itself.
        QWidget* target = list.header()->viewport();
        const QPointF pos(x, list.header()->height() / 2);
        // In Qt a move event names no button of its own; the buttons held down are passed
        // separately.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    // Presses at fromX, moves through the path and releases at its last point. An empty path makes
    // a plain click at fromX.
    void drag(int fromX, const std::vector<int>& path)
    {
        mouse(QEvent::MouseButtonPress, fromX, Qt::LeftButton);
        for (int x : path)
            mouse(QEvent::MouseMove, x, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, path.empty() ? fromX : path.back(), Qt::NoButton);
    }
};

} // namespace

TEST(ListWindItem, SettersKeepTheMaskAndGettersAnswerUnsetFields)
{
    TListWindItem blank;
    EXPECT_EQ(blank.mask, 15u);
    // With no mask bit set the getters give their fallbacks: -1 for the state image, where 0 would
    // be a real index, and 0 for the others.
    TListWindItem none(0u);
    EXPECT_EQ(none.GetStateImage(), -1);
    EXPECT_EQ(none.GetItemData(), 0);
    EXPECT_EQ(none.GetImageIndex(), 0);
    EXPECT_EQ(none.GetState(), 0u);

    TListWindItem item(0u);
    item.SetItemData(77);
    item.SetStateImage(2);
    EXPECT_EQ(item.mask, LVIF_PARAM | LVIF_STATE);
    EXPECT_EQ(item.GetItemData(), 77);
    EXPECT_EQ(item.GetStateImage(), 2);
    // The state image is stored plus one from bit 12 upwards, so 2 becomes 3 << 12. Zero in those
    // bits thus means no image and reads back as -1, as it does after SetState below.
    EXPECT_EQ(item.state, 3u << 12);
    // A state then replaces the state image bits.
    item.SetState(TListWindItem::Selected);
    EXPECT_EQ(item.GetState(), TListWindItem::Selected);
    EXPECT_EQ(item.GetStateImage(), -1);

    char text[] = "Member";
    TListWindItem named(text, 2);
    EXPECT_EQ(named.mask, LVIF_TEXT);
    EXPECT_EQ(named.iSubItem, 2);
    // The count is the length of "Member" without its terminator.
    EXPECT_EQ(named.cchTextMax, 6);
    // At most size characters, the terminator included: cut, and terminated.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    named.GetText(buffer, 3);
    // Size 3 leaves room for "Me" and the terminator, and the fourth byte must stay 'x'. The
    // strings are built with an explicit length because a comparison of C strings would stop at
    // the terminator.
    EXPECT_EQ(std::string(buffer, 4), std::string("Me\0x", 4));
    char whole[10];
    named.GetText(whole, sizeof(whole));
    EXPECT_STREQ(whole, "Member");
    char untouched[4] = {'x', 'x', 'x', '\0'};
    TListWindItem(0u).GetText(untouched, 4); // no text: the buffer is left alone
    EXPECT_STREQ(untouched, "xxx");
}

TEST(ListWindColumn, WidthZeroTakesTheTextsWidth)
{
    // The column record measures with the system's general font, so the expected width must come
    // from the same font.
    const QFontMetrics system(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    struct Case
    {
        const char* text;
        int width;
        int expected;
    };
    const Case cases[] = {
        {"Length", 65, 65},
        {"Display Item", 0, system.horizontalAdvance(QStringLiteral("Display Item"))},
        {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        TListWindColumn column(c.text, c.width, TListWindColumn::Right, 1);
        EXPECT_EQ(column.GetWidth(), c.expected) << (c.text ? c.text : "null");
        EXPECT_EQ(column.mask, LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM);
        EXPECT_EQ(column.GetFormat(), TListWindColumn::Right);
        EXPECT_EQ(column.GetSubItem(), 1);
    }
}

// A column is at least as wide as its heading, whatever width it was made with (a width meant
// for another font would cut the heading, "umber exportec"); a column of width 0 stays hidden.
TEST(ListCtrl, AColumnShowsItsHeadingWhole)
{
    CListCtrl list;
    list.ModifyStyle(0, LVS_REPORT);
    list.InsertColumn(0, QStringLiteral("Item type"), LVCFMT_CENTER, 200);
    list.InsertColumn(1, QStringLiteral("Number exported"), LVCFMT_CENTER, 40);
    list.InsertColumn(2, QStringLiteral("Hidden"), LVCFMT_LEFT, 0);
    const QFontMetrics metrics(list.header()->font());
    EXPECT_EQ(list.GetColumnWidth(0), 200) << "wide enough as it was asked";
    // Strictly greater, because the heading needs some room around its text as well. The 40 asked
    // for is only a lower limit.
    EXPECT_GT(list.GetColumnWidth(1), metrics.horizontalAdvance(QStringLiteral("Number exported")));
    EXPECT_EQ(list.GetColumnWidth(2), 0);
}

TEST(BVListCtrl, TextsAreCutToTheirColumn)
{
    const QFontMetrics metrics(QApplication::font());
    const QString longText = QStringLiteral("A rather long name of a load case");
    // Adds the 8 pixels that FitItemText keeps free, so "A rather long" fits exactly. The longer
    // text is cut at the same 13 characters, loses one more and ends as "A rather lon...".
    const int width = metrics.horizontalAdvance(QStringLiteral("A rather long")) + 8;
    // Fits in the width less 8 pixels: drawn whole.
    EXPECT_EQ(CBVListCtrl::FitItemText(metrics, QStringLiteral("A rather long"), width),
              QStringLiteral("A rather long"));
    // Longer: cut where it fits, one more character dropped, then "...".
    EXPECT_EQ(CBVListCtrl::FitItemText(metrics, longText, width), QStringLiteral("A rather lon..."));
    // A width below the 8 free pixels leaves no room for any character, so only the dots remain.
    EXPECT_EQ(CBVListCtrl::FitItemText(metrics, longText, 4), QStringLiteral("..."));
}

TEST(BVListCtrl, RowsAreAsHighAsTheFontPlusSix)
{
    FourColumns f(2);
    EXPECT_EQ(f.list.visualRect(f.list.model()->index(0, 0)).height(), f.list.fontMetrics().height() + 6);
    EXPECT_EQ(f.list.GetExtendedStyle(), LVS_EX_HEADERDRAGDROP);
    EXPECT_TRUE(f.list.GetStyle() & LVS_OWNERDRAWFIXED);
}

TEST(BVListCtrl, DragColumnMovesTheColumnAndTheOrder)
{
    // The target is counted before the column is taken out: moving 0 to 2 puts A in front of C and
    // gives B, A, C, D. A target equal to the column count, here 4, means the end.
    struct Case
    {
        int from;
        int to;
        QStringList headings;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, 2, {"B", "A", "C", "D"}, {1, 0, 2, 3}}, // the first column moves right
        {3, 1, {"A", "D", "B", "C"}, {0, 3, 1, 2}},
        {1, 4, {"A", "C", "D", "B"}, {0, 2, 3, 1}}, // to the end
        {2, 0, {"C", "A", "B", "D"}, {2, 0, 1, 3}},
    };
    for (const Case& c : cases) {
        CBVListCtrl list;
        for (const char* h : {"A", "B", "C", "D"})
            list.InsertColumn(list.GetColumnCount(), QString::fromLatin1(h), LVCFMT_LEFT, 40 + list.GetColumnCount());
        list.DragColumn(c.from, c.to);
        EXPECT_EQ(headings(list), c.headings) << c.from << " -> " << c.to;
        EXPECT_EQ(order(list, 4), c.order) << c.from << " -> " << c.to;
        // The order record reaches beyond the four columns in use, and a drag must leave the
        // entries there at their own numbers.
        EXPECT_EQ(list.columnAt(29), 29);
    }
}

TEST(BVListCtrl, OrderFollowsSeveralDragsAndResets)
{
    CBVListCtrl list;
    for (const char* h : {"A", "B", "C", "D"})
        list.InsertColumn(list.GetColumnCount(), QString::fromLatin1(h));
    // The first drag gives B, C, D, A. The second takes D from position 2 to the front, giving D,
    // B, C, A, so the record must now read 3, 1, 2, 0.
    list.DragColumn(0, 4);
    list.DragColumn(2, 0);
    EXPECT_EQ(headings(list), (QStringList{"D", "B", "C", "A"}));
    // The headings are consecutive letters, so 'A' plus the recorded number must be the heading at
    // that position.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(QString(QChar('A' + list.columnAt(k))), list.GetColumnText(k)) << k;
    list.ResetColumnIndices();
    EXPECT_EQ(order(list, 4), (std::vector<int>{0, 1, 2, 3}));
}

TEST(BVHeaderCtrl, DraggingAHeadingMovesItsColumn)
{
    // A heading dropped on another column goes in front of it, whichever way it was dragged: A
    // released at 250, within D, lands between C and D. B released at 170, within C, is already in
    // front of C and stays. Past the last column it goes to the end.
    struct Case
    {
        const char* what;
        int pressX;
        std::vector<int> path;
        QStringList headings;
    };
    const Case cases[] = {
        {"A dropped on D", 40, {50, 250}, {"B", "C", "A", "D"}},
        {"D dropped on A", 280, {270, 10}, {"D", "A", "B", "C"}},
        {"B dropped beyond the last column", 120, {130, 390}, {"A", "C", "D", "B"}},
        {"B dropped on itself", 120, {130, 90}, {"A", "B", "C", "D"}},
        {"B dropped on its right neighbour", 120, {130, 170}, {"A", "B", "C", "D"}},
        {"a move under 6 pixels is no drag", 120, {125, 115}, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FourColumns f;
        int clicks = 0;
        int drags = 0;
        QObject::connect(&f.list, &CListCtrl::columnClick, [&clicks] { ++clicks; });
        QObject::connect(&f.list, &CBVListCtrl::columnDragged, [&drags] { ++drags; });
        f.drag(c.pressX, c.path);
        EXPECT_EQ(headings(f.list), c.headings);
        // columnDragged reports a change of order, so a drop that leaves the columns where they
        // were sends no signal.
        EXPECT_EQ(drags, c.headings == QStringList({"A", "B", "C", "D"}) ? 0 : 1);
        EXPECT_FALSE(f.list.headerCtrl()->isDragging());
        // Leaves out the row whose moves stay 5 pixels from the press; it claims nothing about
        // clicks there.
        if (std::abs(c.path.front() - c.pressX) >= 6) {
            EXPECT_EQ(clicks, 0) << "a drag is no click";
        }
    }
}

TEST(BVHeaderCtrl, DividerResizesAndAClickIsAColumnClick)
{
    FourColumns f;
    std::vector<int> clicks;
    QObject::connect(&f.list, &CListCtrl::columnClick, [&clicks](int sub) { clicks.push_back(sub); });
    // The press is on the divider between A and B, so the drag widens A from 80 to 100 and moves
    // no column.
    f.drag(80, {84, 100});
    EXPECT_EQ(headings(f.list), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(f.list.GetColumnWidth(0), 100);
    EXPECT_TRUE(clicks.empty());

    // A is now 100 wide, so C covers 180 to 260 and a click at 200 reports column 2.
    f.drag(200, {});
    EXPECT_EQ(clicks, std::vector<int>{2});
}

namespace {
// The rows' data: names and lengths; each column sorts in its own direction, reversed after
// every click, as the list pages of the program do.
struct Row
{
    const char* name;
    double length;
};
// Sorting by name and by length gives different orders: M1, M10, M2 against M10, M1, M2. A sort by
// the wrong column would show.
const Row kRows[] = {{"M2", 12.0}, {"M10", 3.5}, {"M1", 7.25}};

// Passed to compareRows by address as an LPARAM, so it must live until SortItems returns. The
// column is the number at insertion, not the position on screen; direction is 1 for ascending and
// -1 for descending.
struct SortState
{
    int column = 0;
    int direction = 1;
};

// a and b are the rows' item data, used as indexes into kRows, not their places in the list. Those
// places change during sorting, while the data stays with its row.
int compareRows(LPARAM a, LPARAM b, LPARAM sort)
{
    const auto* s = reinterpret_cast<const SortState*>(sort);
    const Row& ra = kRows[a];
    const Row& rb = kRows[b];
    // Names compare as text, so "M10" comes before "M2".
    const int c = s->column == 0 ? QString::compare(QString::fromLatin1(ra.name), QString::fromLatin1(rb.name))
                                 : (ra.length < rb.length       ? -1
                                        : ra.length > rb.length ? 1
                                                                : 0);
    return c * s->direction;
}
} // namespace

TEST(BVListCtrl, ColumnClicksSortTheRowsAndTheSelectionFollows)
{
    CBVListCtrl list;
    list.InsertColumn(0, QStringLiteral("Member"), LVCFMT_LEFT, 132);
    list.InsertColumn(1, QStringLiteral("Length"), LVCFMT_RIGHT, 65);
    // sub is a position on screen. columnAt turns it into the original column, so the callback
    // gives the right text after a drag too.
    list.SetTextCallback([&list](int, int sub, LPARAM data) {
        const Row& r = kRows[data];
        return list.columnAt(sub) == 0 ? QString::fromLatin1(r.name) : QString::number(r.length);
    });
    for (int i = 0; i < 3; ++i) {
        TListWindItem item(LVIF_TEXT | LVIF_PARAM);
        item.SetIndex(i);
        item.pszText = LPSTR_TEXTCALLBACK;
        item.SetItemData(i);
        list.InsertItem(&item);
        // InsertItem gives a text only to the first column; the second needs its own request for a
        // callback.
        list.SetItemTextCallback(i, 1);
    }
    int directions[2] = {-1, 1}; // the first click on the name sorts descending
    SortState state;
    QObject::connect(&list, &CListCtrl::columnClick, &list, [&](int sub) {
        // Keeping the original number ties each direction to its column, so clicks on the names
        // don't turn the order of the lengths.
        state.column = list.columnAt(sub);
        state.direction = directions[state.column];
        list.SortItems(compareRows, LPARAM(&state));
        directions[state.column] = -directions[state.column];
    });
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); // "M2"

    auto names = [&list] {
        QStringList out;
        for (int i = 0; i < list.GetItemCount(); ++i)
            out << list.GetItemText(i, 0);
        return out;
    };
    Q_EMIT list.columnClick(0);
    // Ascending order would be M1, M10, M2; the starting direction of -1 reverses it. The handler
    // then flips the sign, so the next click sorts upwards.
    EXPECT_EQ(names(), (QStringList{"M2", "M10", "M1"}));
    Q_EMIT list.columnClick(0);
    EXPECT_EQ(names(), (QStringList{"M1", "M10", "M2"}));
    Q_EMIT list.columnClick(1);
    EXPECT_EQ(names(), (QStringList{"M10", "M1", "M2"}));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("3.5"));
    // "M2" was selected at row 0 and is now at row 2: the selection belongs to the item and not to
    // the row number.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetItemText(list.GetNextItem(-1, LVNI_SELECTED), 0), QStringLiteral("M2"));
    EXPECT_EQ(list.GetSelectedCount(), 1u);

    // After the length column is dragged in front of the names, the owner asks for the texts
    // again and the same rows show the names in the second place: the callback reads the order.
    QObject::connect(&list, &CBVListCtrl::columnDragged, &list, [&list] {
        for (int i = 0; i < list.GetItemCount(); ++i)
            for (int sub = 0; sub < list.GetColumnCount(); ++sub)
                list.SetItemTextCallback(i, sub);
    });
    // The record becomes 1, 0, so position 0 asks for lengths and position 1 for names. The rows
    // keep their order, with M10 still first.
    list.DragColumn(1, 0);
    EXPECT_EQ(list.GetColumnText(0), QStringLiteral("Length"));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("M10"));
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("3.5"));
}

TEST(BVListCtrl, LabelsAreEditedByDoubleClickOnly)
{
    FourColumns f(2);
    f.list.ModifyStyle(0, LVS_EDITLABELS);
    QWidget* viewport = f.list.viewport();
    const QPoint onRow = f.list.visualRect(f.list.model()->index(1, 0)).center();
    auto click = [&](QEvent::Type type) {
        QMouseEvent e(type, QPointF(onRow), viewport->mapToGlobal(QPointF(onRow)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    auto editor = [viewport] {
        // The label editor is looked for as a line edit inside the viewport. One that exists but
        // is hidden doesn't count as editing.
        const QLineEdit* e = viewport->findChild<QLineEdit*>();
        return e && e->isVisible();
    };
    // The second click falls on a row that is already selected, where many lists would start
    // editing the label. Here it may only keep the row selected.
    click(QEvent::MouseButtonPress);
    click(QEvent::MouseButtonRelease);
    click(QEvent::MouseButtonPress);
    click(QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor());
    EXPECT_EQ(f.list.GetNextItem(-1, LVNI_SELECTED), 1);
    click(QEvent::MouseButtonDblClick);
    EXPECT_TRUE(editor());
}
