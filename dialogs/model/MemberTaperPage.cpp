/*
 * Edits a member's taper: its type, the start and end offsets and the second depth. Valid edits go
 * straight into the member, and the view paints from the member, so a repaint is enough to show
 * them. A file-wide memory holds the last values, shared by every instance of the page.
 * OnInitDialog loads it for a single member, while OnSetActive loads what the selected members
 * have in common. OnKillActive checks the boxes before it writes them to the member; OnApply
 * stores them in the memory and raises the copy flags.
 */
#include "dialogs/model/MemberTaperPage.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/MemberTaper.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/WinTypes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <cmath>

namespace {

// One instance serves the whole program. A group edit does not reload it in OnInitDialog, so
// values from an earlier page stay as the fallback for boxes left empty.
struct TaperMemory
{
    int type = etNone;
    double start = 0;
    double end = 0;
    double depth1 = 1.0;
    double depth2 = 1.0;
} memory;

const QString kCannotTaper =
    QStringLiteral("This shape has not been stored with the necessary cross section information for tapering.\n"
                   "Please select a different type of shape.");

// A COLORREF keeps red in its lowest byte, unlike Qt's packed colours, so the channels are taken
// out one by one.
QColor colorOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// --- the tapered view

TTaperedViewWindow::TTaperedViewWindow(const CMember& member, bool group, QWidget* parent)
    : QWidget(parent), m_member(member), m_group(group)
{
    setMinimumSize(240, 110);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
}

// Reads the member again on each paint and caches nothing; whoever changes the taper must call
// update().
void TTaperedViewWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(0, 0, w - 1, h - 1);

    double L = 0, start = 0, end = 0, d1 = 0, d2 = 0;
    if (m_group) {
        const STaperShared shared = selectedMembersSharedTaper().value_or(STaperShared{});
        start = shared.start;
        end = shared.end;
        d1 = shared.depth1;
        d2 = shared.depth2;
    } else {
        L = m_member.length();
        start = m_member.taperStartOffset();
        end = m_member.taperEndOffset();
        d1 = m_member.taperDepth(1);
        // An untapered member uses its first depth at both ends.
        d2 = m_member.isTapered() ? m_member.taperDepth(2) : d1;
    }
    // The scales below divide by the length and by the larger depth, so values that are not
    // positive must stop here.
    if (d1 <= 0 || d2 <= 0 || L <= 0) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
        return;
    }
    const int type = m_member.taperType();
    // The factor 1.2 leaves a margin. In a window 240 wide a member of length 10 gets 20 pixels
    // per unit, so it covers 200 pixels starting at 24. Length and depth are scaled separately, so
    // the picture is not in true proportion.
    const double sx = w / (1.2 * L);
    const double sy = h / (1.2 * std::max(d1, d2));
    const double ox = std::round(w / 10.0);
    double oy = h / 2.0;
    // A haunch deeper than the member moves the axis up by half the difference in depth, which
    // leaves more room below. With depths 10 and 20 in a height of 120 the scale is 5, and the
    // axis moves from 60 to 35.
    if ((type == etSingleHaunch || type == etDoubleHaunch) && d2 > d1)
        oy -= (d2 / 2 - d1 / 2) * sy;
    // Depth is measured upwards but window rows count downwards, hence the minus sign for y.
    const auto map = [&](const QPointF& q) {
        return QPoint(int(std::lround(ox + q.x() * sx)), int(std::lround(oy - q.y() * sy)));
    };
    QPolygon outline;
    for (const QPointF& q : TaperOutline(type, L, start, end, d1, d2))
        outline << map(q);
    p.setPen(QPen(colorOf(ini.color().color(2)), 2));
    p.drawPolyline(outline);

    p.setPen(QPen(colorOf(ini.color().color(0)), 1));
    // The x axis starts at the member's start, from which the offsets are measured, and is drawn
    // over a quarter of the length.
    const QPoint o = map({0, 0});
    const QPoint tip = map({0.25 * L, 0});
    p.drawLine(o, tip);
    p.drawText(tip + QPoint(3, 0), QStringLiteral("x"));
    p.drawLine(tip, tip + QPoint(-7, -2));
    p.drawLine(tip, tip + QPoint(-7, 2));
}

// --- the page

const int TMemberTaperPage::smHelpContext[] = {IDC_TYPE, 21590,   IDC_DEPTH2, 21591, IDC_START,
                                               21592,    IDC_END, 21593,      0,     0};

void TMemberTaperPage::resetRemembered()
{
    memory = TaperMemory();
}

TMemberTaperPage::TMemberTaperPage(CMember& member, ETDialog mode)
    : CBVPropertyPage(IDD, QStringLiteral("Taper"), smHelpContext, "member;taper"), m_member(member), m_mode(mode)
{
    auto* top = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout;
    auto* typeLabel = new QLabel(QStringLiteral("&Taper:"), this);
    auto* types = new QComboBox(this);
    typeLabel->setBuddy(types);
    typeRow->addWidget(SetDlgCtrlID(typeLabel, IDC_TYPE_LABEL));
    typeRow->addWidget(SetDlgCtrlID(types, IDC_TYPE), 1);
    top->addLayout(typeRow);
    // Qt emits this signal for changes made by code as well, such as clearing and refilling the
    // list. m_filling is what keeps typeChosen from taking those for a user's choice.
    connect(types, &QComboBox::currentIndexChanged, this, [this](int index) { typeChosen(index); });
    auto* shapeNote = new QLabel(QStringLiteral("Please select a \"Tapered Shape\" on the Shape page."), this);
    top->addWidget(SetDlgCtrlID(shapeNote, IDC_SHAPE_NOTE));

    auto* grid = new QGridLayout;
    // Each row holds the address of a page field, so the loop both creates the edit and stores it
    // in that field. The boxes fill two rows: the fourth has its label in row 1, column 2 and its
    // edit in column 3.
    const struct
    {
        const char* text;
        int label, box;
        CUnitsEditCtrl** ctrl;
    } boxes[4] = {{"&Depth 1:", IDC_DEPTH1_LABEL, IDC_DEPTH1, &m_depth1},
                  {"D&epth 2:", IDC_DEPTH2_LABEL, IDC_DEPTH2, &m_depth2},
                  {"&Start x:", IDC_START_LABEL, IDC_START, &m_start},
                  {"E&nd x:", IDC_END_LABEL, IDC_END, &m_end}};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromLatin1(boxes[i].text), this);
        *boxes[i].ctrl = new CUnitsEditCtrl(1, this);
        l->setBuddy(*boxes[i].ctrl);
        grid->addWidget(SetDlgCtrlID(l, boxes[i].label), i / 2, (i % 2) * 2);
        grid->addWidget(SetDlgCtrlID(*boxes[i].ctrl, boxes[i].box), i / 2, (i % 2) * 2 + 1);
    }
    top->addLayout(grid);
    top->addWidget(SetDlgCtrlID(new QLabel(this), IDC_NOTE));
    // textEdited reports typing but not text set by code. Depth 1 has no handler because
    // OnInitDialog makes it read-only.
    connect(m_depth2, &QLineEdit::textEdited, this, [this] { depthEdited(); });
    connect(m_start, &QLineEdit::textEdited, this, [this] { offsetsEdited(); });
    connect(m_end, &QLineEdit::textEdited, this, [this] { offsetsEdited(); });
    auto* frame = new QLabel(this);
    top->addWidget(SetDlgCtrlID(frame, IDC_VIEW_FRAME));
    m_view = new TTaperedViewWindow(member, mode == edEditSelected, this);
    top->addWidget(m_view, 1);
}

BOOL TMemberTaperPage::OnInitDialog()
{
    m_filling = true;
    m_depth1->SetupControl(IDC_DEPTH1, this, unSmallLength, urPositive);
    m_depth2->SetupControl(IDC_DEPTH2, this, unSmallLength, urPositive);
    m_start->SetupControl(IDC_START, this, unLength, urNonNegative);
    m_end->SetupControl(IDC_END, this, unLength, urNonNegative);
    // In a group edit the boxes wait for OnSetActive, which finds the values the selected members
    // share.
    if (m_mode != edEditSelected) {
        memory.type = m_member.taperType();
        if (m_member.isTapered()) {
            memory.start = m_member.taperStartOffset();
            memory.end = m_member.taperEndOffset();
            memory.depth1 = m_member.taperDepth(1);
            memory.depth2 = m_member.taperDepth(2);
        } else {
            // Starting values in case the user picks a taper: the depth at end 1 and half of it at
            // the other end, so a depth of 12 suggests 6. Both offsets start at zero.
            memory.depth1 = m_member.property(1).depth();
            memory.depth2 = memory.depth1 / 2;
            memory.start = memory.end = 0;
        }
        m_depth1->SetValue(memory.depth1);
        m_depth2->SetValue(memory.depth2);
        m_start->SetValue(memory.start);
        m_end->SetValue(memory.end);
        // The member gets the same values as the boxes. The second depth is written only for a
        // real taper.
        m_member.setTaper(memory.type, memory.start, memory.end);
        if (memory.type != etNone)
            m_member.setTaperDepth(memory.depth2);
    }
    ShowDlgItem(IDC_SHAPE_NOTE, FALSE);
    ShowDlgItem(IDC_VIEW_FRAME, FALSE);
    EnableDlgItem(IDC_VIEW_FRAME, FALSE);
    m_depth1->setReadOnly(true);
    m_filling = false;
    return TRUE;
}

// Returning FALSE refuses the activation, which happens when the shape cannot be tapered. Each way
// out must clear m_filling, or the edit handlers would go on ignoring the user.
BOOL TMemberTaperPage::OnSetActive()
{
    m_filling = true;
    auto* types = dlgItem<QComboBox>(IDC_TYPE);
    const auto fillTypes = [&] {
        types->clear();
        // Items are added in the order of the taper types, so a list index is the type itself.
        // typeChosen and setCurrentIndex rely on that.
        for (int t = 0; t < etCount; ++t)
            types->addItem(QString::fromLatin1(TaperName[t]));
    };
    if (untouchedGroup()) {
        if (!selectedMembersCanTaper()) {
            m_filling = false;
            MessageBox(nullptr, kCannotTaper, QStringLiteral("Brevant"), MB_OK | MB_ICONINFORMATION);
            return FALSE;
        }
        fillTypes();
        // No result means that the selected members do not share a taper. The type list is then
        // left blank and setUpForType disables the boxes.
        const std::optional<STaperShared> shared = selectedMembersSharedTaper();
        m_groupDiffers = !shared;
        if (shared) {
            memory.type = m_member.taperType();
            types->setCurrentIndex(memory.type);
            if (memory.type != etNone) {
                const struct
                {
                    double group;
                    double* remembered;
                    CUnitsEditCtrl* box;
                } values[4] = {{shared->start, &memory.start, m_start},
                               {shared->end, &memory.end, m_end},
                               {shared->depth1, &memory.depth1, m_depth1},
                               {shared->depth2, &memory.depth2, m_depth2}};
                for (const auto& v : values) {
                    // A negative value marks one the members do not share. With a start of 0 and
                    // an end of -1, the start box shows 0 and the end box is set to its group
                    // state, while the remembered end stays as it was.
                    if (v.group >= 0) {
                        *v.remembered = v.group;
                        v.box->SetValue(v.group);
                    } else {
                        v.box->SetGroup();
                    }
                }
                if (shared->depth2 >= 0)
                    m_member.setTaperDepth(shared->depth2);
            }
        } else {
            memory.type = etNone;
            types->setCurrentIndex(-1);
        }
        m_member.setTaper(memory.type, memory.start, memory.end);
    } else {
        // Tested at each activation, because the section may have changed while another page was
        // in front.
        if (!m_member.property(1).canTaper()) {
            m_filling = false;
            MessageBox(nullptr, kCannotTaper, QStringLiteral("Brevant"), MB_OK | MB_ICONINFORMATION);
            return FALSE;
        }
        fillTypes();
        types->setCurrentIndex(memory.type);
    }
    // Must follow the code above, which settles memory.type and m_groupDiffers; both decide what
    // is enabled.
    setUpForType();
    m_view->setVisible(!(untouchedGroup() && m_groupDiffers));
    m_view->update();
    m_filling = false;
    return CBVPropertyPage::OnSetActive();
}

void TMemberTaperPage::setUpForType()
{
    const bool on = memory.type != etNone && !(untouchedGroup() && m_groupDiffers);
    for (int id : {int(IDC_DEPTH1), int(IDC_DEPTH1_LABEL), int(IDC_DEPTH2), int(IDC_DEPTH2_LABEL), int(IDC_START),
                   int(IDC_START_LABEL), int(IDC_END), int(IDC_END_LABEL)})
        EnableDlgItem(id, on);
    ShowDlgItem(IDC_NOTE, on);
    // An end offset of zero has a special meaning: the member's end for the two single types, the
    // centerline for the others. The checks on the offsets let zero through for this reason.
    SetDlgItemText(IDC_NOTE,
                   memory.type == etSingle || memory.type == etSingleHaunch
                       ? QStringLiteral("(Use 0.0 for member end.)")
                       : QStringLiteral("(Use 0.0 for member centerline.)"));
    // Comes after the general enabling, which would otherwise turn these boxes on again. A
    // negative shared length means that the members differ in length, and one pair of offsets is
    // then not offered for them.
    if (m_mode == edEditSelected) {
        const bool lengthsDiffer = selectedMembersSharedLength() < 0;
        if (lengthsDiffer)
            for (int id : {int(IDC_START), int(IDC_START_LABEL), int(IDC_END), int(IDC_END_LABEL)})
                EnableDlgItem(id, FALSE);
    }
}

// Stores the new type, picks up offsets already typed and writes both to the member. An offset
// that does not validate leaves the remembered value in use.
void TMemberTaperPage::typeChosen(int index)
{
    if (m_filling || index < 0 || index == memory.type)
        return;
    memory.type = index;
    // A box of a group edit left empty keeps the remembered value without a complaint, as when
    // the page is left.
    for (auto [box, remembered] : {std::pair{m_start, &memory.start}, std::pair{m_end, &memory.end}}) {
        if (box->IsGroup() || (m_mode == edEditSelected && box->text().trimmed().isEmpty()))
            continue;
        if (box->HasValidData(nullptr, true))
            *remembered = box->GetValue();
    }
    m_member.setTaper(memory.type, memory.start, memory.end);
    m_touched = true;
    // A chosen type now applies to the whole group, so the flag is cleared before setUpForType
    // reads it to enable the boxes.
    m_groupDiffers = false;
    SetModified(TRUE);
    setUpForType();
    m_view->setVisible(true);
    m_view->update();
}

// Runs at each keystroke. An unfinished or non-positive depth leaves the member as it was, and the
// memory is updated only in OnApply.
void TMemberTaperPage::depthEdited()
{
    if (m_filling || !m_depth2->HasValidData(nullptr, false))
        return;
    const double d2 = m_depth2->GetValue();
    if (d2 <= 0)
        return;
    m_member.setTaperDepth(d2);
    SetModified(TRUE);
    m_view->update();
}

void TMemberTaperPage::offsetsEdited()
{
    if (m_filling || !m_start->HasValidData(nullptr, false) || !m_end->HasValidData(nullptr, false))
        return;
    const double start = m_start->GetValue();
    const double end = m_end->GetValue();
    // With a start of 2, an end of 5 or of 0 goes into the member. An end of 1 does not, as it may
    // be the first digit of 12; OnKillActive reports it if it stays.
    if (start < 0 || !(end > start || zero(end)))
        return;
    m_member.setTaper(memory.type, start, end);
    SetModified(TRUE);
    m_view->update();
}

// All checks come before the write, so a refused page has changed nothing in the member here.
BOOL TMemberTaperPage::OnKillActive()
{
    // In a group edit an empty box counts as valid; the lambda below replaces it with the
    // remembered value.
    const auto valid = [&](CUnitsEditCtrl* box) {
        return (m_mode == edEditSelected && box->text().trimmed().isEmpty()) || box->HasValidData(nullptr, true);
    };
    if (!valid(m_start) || !valid(m_end) || !valid(m_depth2))
        return FALSE;
    const auto value = [&](CUnitsEditCtrl* box, double remembered) {
        return box->text().trimmed().isEmpty() ? remembered : box->GetValue();
    };
    const double start = value(m_start, memory.start);
    const double end = value(m_end, memory.end);
    const double d2 = value(m_depth2, memory.depth2);
    // Offsets matter only for a real taper, so they are not checked when the type is none.
    if (memory.type != etNone) {
        if (start < 0 || end < 0) {
            MessageBox(nullptr,
                       QStringLiteral("Please make the Offsets non-negative values, measured from start of member."),
                       QStringLiteral("Member Check"), MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        // An end of 3 with a start of 5 is refused, but an end of 0 passes because of its special
        // meaning.
        if (end < start && !zero(end)) {
            MessageBox(nullptr, QStringLiteral("Please make the End Offset greater-than or equal-to the start offset."),
                       QStringLiteral("Member Check"), MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    if (!untouchedGroup()) {
        m_member.setTaper(memory.type, start, end);
        if (memory.type != etNone)
            m_member.setTaperDepth(d2);
    }
    return CBVPropertyPage::OnKillActive();
}

// Checks the boxes again by the same rule as OnKillActive before the memory is changed. The type
// is not stored here because typeChosen has already done so.
BOOL TMemberTaperPage::OnApply()
{
    for (CUnitsEditCtrl* box : {m_start, m_end, m_depth2})
        if (!(m_mode == edEditSelected && box->text().trimmed().isEmpty()) && !box->HasValidData(nullptr, true))
            return FALSE;
    const auto value = [&](CUnitsEditCtrl* box, double remembered) {
        return box->text().trimmed().isEmpty() ? remembered : box->GetValue();
    };
    memory.start = value(m_start, memory.start);
    memory.end = value(m_end, memory.end);
    memory.depth2 = value(m_depth2, memory.depth2);
    // A group edit still untouched raises no flag. Removing a taper raises the taper flag alone; a
    // real taper raises the section flag as well.
    if (!untouchedGroup()) {
        CData::setCopyFlag(CMember::flagTaper, true);
        if (memory.type != etNone)
            CData::setCopyFlag(CMember::flagSection, true);
    }
    return TRUE;
}
