/*
 * Lists the project's combinations, automatic ones from building codes among them, and carries out
 * each change at once. The chosen codes live in the code list, in m_codeFlags and in the project's
 * load case groups: fillCodes loads the first two from the groups, and codesChanged writes the
 * other way. Changes to the include state and the design category go through passesConversion,
 * which asks before an automatic combination is touched, and then modifyCopy, which edits a clone
 * and hands it to the controller. The list holds only texts, so rebuild has to follow a change.
 */
#include "dialogs/loads/ComboPage.h"

#include "BVUser/Controller.h"
#include "QMTData/DependentCase.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/LoadCaseUtilities.h"
#include "QMTData/LoadComboManager.h"
#include "QMTData/Project.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/loads/CombinationImport.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Read in pairs, a control id and its help context, up to the pair of zeros.
const int CComboPage::smHelpContext[] = {IDC_LIST,
                                         22710,
                                         IDC_INCLUDE,
                                         22711,
                                         IDC_DESIGN,
                                         22712,
                                         IDC_CODES,
                                         22713,
                                         IDC_MAKE_MANUAL,
                                         22714,
                                         IDC_CREATE_FACTORED,
                                         22715,
                                         IDC_CREATE_EQUATION,
                                         22716,
                                         IDC_MODIFY,
                                         22717,
                                         IDC_DELETE,
                                         22718,
                                         IDC_IMPORT,
                                         22719,
                                         0,
                                         0};

namespace {

// The building codes the page handles.
constexpr int kMaxCodes = 255;

} // namespace

LoadCaseUtilities::CaseChanges CComboPage::controllerChanges()
{
    // Lets UpdateLoadCombinations add and remove cases through the same controller as the page's
    // own changes. No reason is asked for, so a refused addition shows only in the returned value.
    LoadCaseUtilities::CaseChanges changes;
    changes.add = [](CLoadCase* lc) { return DialogController().add(lc, nullptr); };
    changes.remove = [](CLoadCase* lc) { return DialogController().remove(lc); };
    return changes;
}

CComboPage::CComboPage(CPropertySheet*)
    : CCaseListPage(LoadCaseManagerState::largePages() ? IDD_LARGE : IDD, QStringLiteral("Load Combinations"),
                    smHelpContext, "load case manager;combinations", 1, IDC_LIST, IDC_MODIFY, IDC_DELETE)
{
    const bool large = LoadCaseManagerState::largePages();
    auto* top = new QVBoxLayout(this);
    QBoxLayout* buttons = listWithButtons(top);
    addButton(buttons, QStringLiteral("Create &Factored Combination..."), IDC_CREATE_FACTORED, [this] {
        // The dialog makes the combination itself; the page only needs to list it when the result
        // is 1.
        if (FactoredCaseDialog(this, edNew, nullptr) == 1)
            rebuild(true);
    });
    addButton(buttons, QStringLiteral("Create &Equation Combination..."), IDC_CREATE_EQUATION, [this] {
        if (EquationCaseDialog(this, edNew, nullptr) == 1)
            rebuild(true);
    });
    addButton(buttons, QStringLiteral("&Modify..."), IDC_MODIFY, [this] { modify(); });
    // Goes to deleteCombinations instead of the base's deleteSelected, because automatic
    // combinations call for a notice first.
    addButton(buttons, QStringLiteral("&Delete"), IDC_DELETE, [this] { deleteCombinations(); });
    addButton(buttons, QStringLiteral("&Import from Clipboard"), IDC_IMPORT,
              [this] { importText(QApplication::clipboard()->text()); });
    buttons->addStretch();
    auto* link = new QLabel(QStringLiteral("<a href=\"#\">Customize Building Codes</a>"), this);
    SetDlgCtrlID(link, IDC_CUSTOMIZE);
    connect(link, &QLabel::linkActivated, this, [this] {
        // The wish for the editor is only noted here. It is set before the sheet is ended, so it
        // is in place by the time the code that ran the sheet goes on.
        m_editorRequested = true;
        if (CPropertySheet* sheet = GetSheet())
            sheet->EndDialog(IDOK);
    });
    buttons->addWidget(link);

    auto* lower = new QHBoxLayout;
    auto* common = new QGroupBox(
        large ? QStringLiteral("Selected Combination Options:") : QStringLiteral("Common Properties"), this);
    auto* commonLayout = new QVBoxLayout(common);
    auto* include = new QCheckBox(QStringLiteral("Include in &analysis"), common);
    // The third state shows a selection of both included and ignored combinations.
    include->setTristate(true);
    commonLayout->addWidget(SetDlgCtrlID(include, IDC_INCLUDE));
    auto* designRow = new QHBoxLayout;
    auto* designLabel = new QLabel(QStringLiteral("&Design category:"), common);
    designRow->addWidget(designLabel);
    auto* design = new QComboBox(common);
    designLabel->setBuddy(design);
    designRow->addWidget(SetDlgCtrlID(design, IDC_DESIGN), 1);
    commonLayout->addLayout(designRow);
    lower->addWidget(common);

    auto* codes = new QGroupBox(QStringLiteral("&Automatic Building Code Combinations"), this);
    auto* codesLayout = new QHBoxLayout(codes);
    auto* codeList = new QListWidget(codes);
    // Each click switches one code on or off and leaves the others as they are.
    codeList->setSelectionMode(QAbstractItemView::MultiSelection);
    codesLayout->addWidget(SetDlgCtrlID(codeList, IDC_CODES), 1);
    auto* codesRight = new QVBoxLayout;
    auto* note =
        new QLabel(large ? QStringLiteral("Select zero or more above.  Click below to convert automatic combinations "
                                          "to manual 'Equation Combinations' so you can manage them yourself.")
                         : QStringLiteral("Select zero or more at left.  Click below to convert automatic "
                                          "combinations to manual 'Equation Combinations' so you can manage "
                                          "them yourself."),
                   codes);
    note->setWordWrap(true);
    codesRight->addWidget(note);
    auto* manual = new QPushButton(QStringLiteral("Make these Manual Combinations"), codes);
    codesRight->addWidget(SetDlgCtrlID(manual, IDC_MAKE_MANUAL));
    codesLayout->addLayout(codesRight, 1);
    lower->addWidget(codes, 1);
    top->addLayout(lower);

    connect(include, &QCheckBox::clicked, this, [this] { includeClicked(); });
    // activated is sent only for a choice by the user, so selectionChanged can set the box without
    // changing the selected combinations.
    connect(design, qOverload<int>(&QComboBox::activated), this, [this](int index) { designCategoryChosen(index); });
    // Unlike activated, this signal is also sent for changes made in code, which is why fillCodes
    // and makeManual block the list's signals while they work on it.
    connect(codeList, &QListWidget::itemSelectionChanged, this, [this] { codesChanged(); });
    connect(manual, &QPushButton::clicked, this, [this] { makeManual(); });
}

BOOL CComboPage::OnInitDialog()
{
    setColumns(
        {{"Comb. Name", 3}, {"ID #", 2}, {"Type", 6}, {"Cases", 2}, {"Effective Equation", 2}, {"Design Category", 2}});
    if (theController.designSoftwareIsPresent()) {
        // The names go in first and in table order, so the index of an entry is also its
        // combination type. The separator and "< Varies >" follow them and stand for no type.
        // Without design software the box stays empty, and selectionChanged keeps it disabled.
        auto* design = dlgItem<QComboBox>(IDC_DESIGN);
        for (const auto& name : CombinationName)
            design->addItem(QString::fromLatin1(name).trimmed());
        design->addItem(QStringLiteral("__________"));
        design->addItem(QStringLiteral("< Varies >"));
    }
    fillCodes();
    rebuild(true);
    return TRUE;
}

BOOL CComboPage::OnSetActive()
{
    const BOOL active = CCaseListPage::OnSetActive();
    // Every change takes effect at once: the sheet only closes.
    if (CPropertySheet* sheet = GetSheet()) {
        sheet->HideOKButton();
        sheet->SetDlgItemText(IDCANCEL, QStringLiteral("Close"));
        sheet->ShowDlgItem(IDCANCEL, TRUE);
    }
    // A list without columns has not been through OnInitDialog yet and cannot take rows. Later
    // activations rebuild it, since cases may have been changed on another page in the meantime.
    if (list()->GetColumnCount() > 0)
        rebuild(true);
    return active;
}

void CComboPage::fillCodes()
{
    auto* codes = dlgItem<QListWidget>(IDC_CODES);
    // Selecting items below would otherwise call codesChanged on a half-filled list, which would
    // write the incomplete choice back to the project.
    const QSignalBlocker block(codes);
    EnableDlgItem(IDC_MAKE_MANUAL, false);
    codes->clear();
    std::fill(std::begin(m_codeFlags), std::end(m_codeFlags), false);
    for (int code = 1; code <= std::min(LoadCombo::Manager::codes(), kMaxCodes); ++code) {
        if (LoadCombo::Manager::isCodeDisabled(code))
            continue;
        auto* item = new QListWidgetItem(LoadCombo::Manager::codeName(code), codes);
        // Disabled codes get no row, so row and code number can differ: with code 2 disabled, code
        // 3 stands in row 1. The number is therefore kept with the item.
        item->setData(Qt::UserRole, code);
        for (int g = 1; g <= theProject.loadCaseGroups(); ++g) {
            // The project knows its codes by group name only, so name equality is what marks a
            // code as chosen. One match is enough to enable the button for manual combinations.
            if (theProject.loadCaseGroup(g)->GetName() == LoadCombo::Manager::codeName(code)) {
                m_codeFlags[code] = true;
                item->setSelected(true);
                EnableDlgItem(IDC_MAKE_MANUAL, true);
            }
        }
    }
}

std::vector<std::pair<CLoadCase*, QStringList>> CComboPage::rows() const
{
    std::vector<std::pair<CLoadCase*, QStringList>> rows;
    const bool design = theController.designSoftwareIsPresent();
    // The kind decides the order first: factored source cases come before factored ones, each in
    // project order. Both kinds are handled as CDependentCase.
    for (ETLoadCase kind : {lcFactoredSource, lcFactored}) {
        for (int i = 1; i <= theProject.loadCases(kind); ++i) {
            auto* lc = static_cast<CDependentCase*>(theProject.loadCase(kind, i));
            QString type = QString::fromLatin1(LoadCaseName[kind]).trimmed();
            // An automatic combination shows where it comes from: the group name if it has one,
            // otherwise its notional load type, otherwise a general text. A group "G" gives "G
            // (auto)".
            if (kind == lcFactoredSource && lc->isAutogenerated()) {
                if (!lc->groupName().isEmpty())
                    type = QStringLiteral("%1 (auto)").arg(lc->groupName());
                else if (lc->notionalLoadType() != 0)
                    type = QStringLiteral("Notional %1 (auto)")
                               .arg(QString::fromLatin1(NotionalLoadTypeName[lc->notionalLoadType()]).trimmed());
                else
                    type = QStringLiteral("Building Code (auto)");
            }
            // Stays "-NA-" when there is no design software, whatever type the combination has.
            QString category = QStringLiteral("-NA-");
            if (design) {
                const QString name = QString::fromLatin1(CombinationName[lc->combinationType()]).trimmed();
                // The deflection type is used as an index into a table of names, so it is first
                // forced into the table's range. For the other combinations the prefix may be
                // empty, and the trimming then removes the blank left in front of the name.
                if (lc->isDesignDeflectionCase())
                    category = QStringLiteral("%1 %2").arg(
                        name,
                        QString::fromLatin1(
                            DeflectionCaseTypeName[std::clamp(lc->getIBCDeflectionType(), 0, kDeflectionCaseTypes - 1)])
                            .trimmed());
                else
                    category = QStringLiteral("%1 %2")
                                   .arg(lc->seismicType() == scOverstrength ? QStringLiteral("OS: ") : QString(), name)
                                   .trimmed();
            }
            // "Ø" marks a combination to which no case contributes. The equation is cut to 2047
            // characters for its cell.
            rows.push_back({lc,
                            {lc->contributingCases() == 0 ? QStringLiteral("Ø: %1").arg(lc->name()) : lc->name(),
                             CaseIndexText(lc), type, QString::number(lc->contributingCases()), lc->list(29).left(2047),
                             category}});
        }
    }
    return rows;
}

void CComboPage::selectionChanged()
{
    CCaseListPage::selectionChanged();
    const std::vector<CLoadCase*> cases = selectedCases();
    auto* design = dlgItem<QComboBox>(IDC_DESIGN);
    // Nothing selected leaves no state to show, so both controls are turned off. It also protects
    // cases.front() below, which needs at least one case.
    if (cases.empty()) {
        CheckDlgButton(IDC_INCLUDE, BST_UNCHECKED);
        EnableDlgItem(IDC_INCLUDE, false);
        EnableDlgItem(IDC_DESIGN, false);
        return;
    }
    EnableDlgItem(IDC_INCLUDE, true);
    // Of four selected combinations, 4 included check the box, 0 clear it and 1 to 3 give the
    // third state.
    const auto included =
        std::count_if(cases.begin(), cases.end(), [](const CLoadCase* lc) { return !lc->ignoreFlag(); });
    CheckDlgButton(IDC_INCLUDE,
                   included == 0                               ? BST_UNCHECKED
                       : std::size_t(included) == cases.size() ? BST_CHECKED
                                                               : BST_INDETERMINATE);
    if (!theController.designSoftwareIsPresent()) {
        EnableDlgItem(IDC_DESIGN, false);
        return;
    }
    // Types 2 and 2 show entry 2, while 2 and 3 show entry 6. That number has to be the position
    // of "< Varies >", which comes after the names and the separator, so it holds as long as there
    // are five names.
    const int first = int(cases.front()->combinationType());
    const bool same = std::all_of(cases.begin(), cases.end(),
                                  [first](const CLoadCase* lc) { return int(lc->combinationType()) == first; });
    design->setCurrentIndex(same ? first : 6);
    EnableDlgItem(IDC_DESIGN, true);
}

bool CComboPage::passesConversion(const CLoadCase* lc, bool& convert) const
{
    // Three outcomes: true without a question for a combination that is not automatic, true with
    // convert set when the user agrees, and false when the user declines. convert is cleared
    // first, so a caller never sees an old value.
    convert = false;
    const auto* dependent = dynamic_cast<const CDependentCase*>(lc);
    if (!dependent || !dependent->isAutogenerated())
        return true;
    if (AfxMessageBox(QStringLiteral("Editing a Building Code Combination will convert it to a custom combination and "
                                     "may result in duplicate combinations.\nContinue Anyway?"),
                      MB_YESNO | MB_ICONEXCLAMATION)
        != IDYES)
        return false;
    convert = true;
    return true;
}

bool CComboPage::modifyCopy(CLoadCase* lc, int flag, bool convert, const std::function<void(CDependentCase&)>& edit)
{
    // The project's own case is not edited directly; the controller receives the edited clone and
    // applies it. The clone belongs to this method and is freed on return, whether the change
    // succeeds or not.
    std::unique_ptr<CData> copy(lc->clone());
    auto* changed = static_cast<CDependentCase*>(copy.get());
    if (convert) {
        // The mark and the group go together: without them the combination is a manual one that
        // belongs to no building code.
        changed->setIsAutogenerated(false);
        changed->setGroup(QString());
    }
    if (edit)
        edit(*changed);
    // The copy flags are static and shared, so leftovers are cleared before the needed ones are
    // set, and these are cleared again after the call. A flag of 0 sets none, which is how a pure
    // conversion marks only flagAutomatic.
    CData::resetCopyFlags();
    if (flag)
        CData::setCopyFlag(flag);
    if (convert)
        CData::setCopyFlag(CDependentCase::flagAutomatic);
    QString reason;
    const bool ok = DialogController().modify(lc, *changed, &reason);
    CData::resetCopyFlags();
    // A failure without a reason shows no message; the caller learns of it from the result alone.
    if (!ok && !reason.isEmpty())
        AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
    return ok;
}

void CComboPage::modify()
{
    const std::vector<CLoadCase*> cases = selectedCases();
    if (cases.empty())
        return;
    // Takes the first selected case. The button and the double click both demand exactly one.
    CLoadCase* lc = cases.front();
    bool convert = false;
    if (!passesConversion(lc, convert))
        return;
    // A conversion accepted stays, whatever the dialog then does.
    if (convert && !modifyCopy(lc, 0, true, nullptr))
        return;
    // Result 2 normally leaves the list as it is, but a conversion has already changed the
    // combination, so its row must be written again even then.
    if (EditLoadCaseDialog(this, lc) != 2 || convert)
        rebuild(true);
}

void CComboPage::deleteCombinations()
{
    for (CLoadCase* lc : selectedCases()) {
        // The selection was read before the first removal, so a case that has since left the
        // project is passed over.
        if (!theProject.isValid(lc))
            continue;
        const auto* dependent = dynamic_cast<const CDependentCase*>(lc);
        // The notice appears once in a run of the program, not once per combination. It has only
        // an OK button, so the removal goes ahead after it.
        if (dependent && dependent->isAutogenerated() && LoadCaseManagerState::warnDeleteAutomatic()) {
            AfxMessageBox(
                QStringLiteral("Deleting from Building Code Combinations only works until they are automatically "
                               "updated.  You may want to convert them to manual combinations, and then delete "
                               "some."),
                MB_OK | MB_ICONINFORMATION);
            LoadCaseManagerState::warnDeleteAutomatic() = false;
        }
        DialogController().remove(lc);
    }
    rebuild(false);
}

void CComboPage::includeClicked()
{
    if (IsDlgButtonChecked(IDC_INCLUDE) == BST_INDETERMINATE)
        CheckDlgButton(IDC_INCLUDE, BST_UNCHECKED);
    const bool ignore = IsDlgButtonChecked(IDC_INCLUDE) != BST_CHECKED;
    // The question is put for each automatic combination. Declining one skips only that one, and
    // the loop goes on with the rest.
    for (CLoadCase* lc : selectedCases()) {
        bool convert = false;
        if (!theProject.isValid(lc) || !passesConversion(lc, convert))
            continue;
        modifyCopy(lc, CLoadCase::flagIgnore, convert, [ignore](CDependentCase& c) { c.ignoreFlag(ignore); });
    }
    // Runs even when nothing was changed: rebuild ends in selectionChanged, which sets the box
    // back to what the cases really hold after a declined question.
    rebuild(true);
}

void CComboPage::designCategoryChosen(int index)
{
    // The separator and "< Varies >" come after the real categories and are ignored here, as they
    // name no type to set.
    if (index < 0 || index >= kCombinationKinds)
        return;
    bool any = false;
    for (CLoadCase* lc : selectedCases()) {
        bool convert = false;
        if (!theProject.isValid(lc) || !passesConversion(lc, convert))
            continue;
        // modifyCopy is called before "any" is looked at, so it runs for each case even after one
        // has succeeded.
        any = modifyCopy(lc, CDependentCase::flagCombinationType, convert,
                         [index](CDependentCase& c) { c.setCombinationType(index); })
            || any;
    }
    if (any)
        rebuild(true);
}

void CComboPage::codesChanged()
{
    auto* codes = dlgItem<QListWidget>(IDC_CODES);
    bool wanted[256] = {};
    const QList<QListWidgetItem*> selected = codes->selectedItems();
    for (int i = 0; i < std::min(int(selected.size()), 256); ++i) {
        // The code number comes from the item's data, not its row. Numbers outside 1 to kMaxCodes
        // are dropped, because it is used as an index into wanted.
        const int code = selected[i]->data(Qt::UserRole).toInt();
        if (code >= 1 && code <= kMaxCodes)
            wanted[code] = true;
    }
    const int last = std::min(LoadCombo::Manager::codes(), kMaxCodes);
    // Codes count from 1, so entry 0 takes no part: with three codes, entries 1 to 3 are compared.
    // An unchanged choice ends here, without a change to the project or an update of the
    // combinations.
    if (std::equal(wanted + 1, wanted + last + 1, m_codeFlags + 1))
        return;
    // Has to come before the settings are changed, since the function passed below reads
    // m_codeFlags.
    std::copy(wanted, wanted + 256, m_codeFlags);
    EnableDlgItem(IDC_MAKE_MANUAL, false);
    DialogController().modifyProjectSettings(
        [&] {
            // The groups are emptied and written again in the order of the codes, so the order in
            // which the user clicked them does not matter.
            theProject.emptyLoadCaseGroups();
            for (int code = 1; code <= last; ++code)
                if (m_codeFlags[code])
                    theProject.addLoadCaseGroupName(LoadCombo::Manager::codeName(code));
        },
        QStringLiteral("Building Code Combinations"));
    EnableDlgItem(IDC_MAKE_MANUAL, theProject.loadCaseGroups() > 0);
    // Comes after the groups are written, so the project already holds the new choice when the
    // combinations are brought up to date.
    LoadCaseUtilities::UpdateLoadCombinations(true, true, controllerChanges());
    rebuild(true);
}

void CComboPage::makeManual()
{
    // Collected first and changed afterwards, so the changes cannot disturb the walk through the
    // project by index.
    std::vector<CLoadCase*> automatic;
    for (int i = 1; i <= theProject.loadCases(lcFactoredSource); ++i) {
        auto* lc = static_cast<CDependentCase*>(theProject.loadCase(lcFactoredSource, i));
        if (lc->isAutogenerated())
            automatic.push_back(lc);
    }
    // Conversion comes before the groups are emptied and the combinations updated, so the update
    // meets the converted ones as manual combinations. No question is asked here, as the button
    // itself states the wish.
    for (CLoadCase* lc : automatic)
        modifyCopy(lc, 0, true, nullptr);
    DialogController().modifyProjectSettings([] { theProject.emptyLoadCaseGroups(); },
                                             QStringLiteral("Make Manual Combinations"));
    {
        auto* codes = dlgItem<QListWidget>(IDC_CODES);
        const QSignalBlocker block(codes);
        codes->clear();
    }
    std::fill(std::begin(m_codeFlags), std::end(m_codeFlags), false);
    EnableDlgItem(IDC_MAKE_MANUAL, false);
    LoadCaseUtilities::UpdateLoadCombinations(true, true, controllerChanges());
    rebuild(true);
}

void CComboPage::importText(const QString& text)
{
    // The same limit as in CCombinationImport::run, tested here first so that too short a text
    // gets its own hint on what to copy.
    if (text.size() < 3) {
        AfxMessageBox(
            QStringLiteral("Nothing to import.  Copy some text to the clipboard, one line per combination like "
                           "'1.2*D + 1.6*L'.  See help for details."),
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CCombinationImport import;
    const int result = import.run(text);
    if (result >= 1) {
        // The list is rebuilt before the message opens, so the new combinations are already in it
        // while the user reads the count.
        rebuild(true);
        AfxMessageBox(QStringLiteral("Imported %1 combinations.").arg(result), MB_OK | MB_ICONINFORMATION);
    } else if (result == CCombinationImport::NoLines) {
        AfxMessageBox(QStringLiteral("Failed: No lines to import (all commented?)."), MB_OK | MB_ICONEXCLAMATION);
    } else if (result == CCombinationImport::BadLine || result == CCombinationImport::Refused) {
        // These two results come with a text in error(), which names the line at fault; the format
        // is added as a reminder. NoLines leaves error() empty and so has its own message above.
        AfxMessageBox(import.error()
                          + QStringLiteral("\n\nNothing was imported.  Put text on the clipboard in this format:\n"
                                           "\tComboName: 1.2D + 1.6L\n\tMyCombo: 0.9D + 1.3W+X\n"
                                           "where D, L, and W+X are the names of service cases."),
                      MB_OK | MB_ICONEXCLAMATION);
    } else {
        AfxMessageBox(
            QStringLiteral("Imported nothing?  Put text on the clipboard in this format:\n\tComboName: 1.2D + "
                           "1.6L,\n\tMyCombo: 0.9D + 1.3W+X\n,where D, L, and W+X are the names of service "
                           "cases.  See the help file for details!"),
            MB_OK | MB_ICONEXCLAMATION);
    }
}
