/*
 * Building blocks for load case dialogs: some add controls, some fill them, and some write the
 * user's entries back to the case. The controls are found again by their ids, so a row must be
 * added before its show or apply function runs. The apply functions compare first and set a copy
 * flag just for a property that really changed, which keeps untouched properties unmarked.
 */
#include "dialogs/framework/CaseDialogParts.h"

#include "BVUser/Controller.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTData/DependentCase.h"
#include "QMTData/LoadCase.h"
#include "toolkit/Dialog.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/core/MessageBox.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace CaseDialogParts {

QString readName(const CDialog& dialog)
{
    return dialog.GetDlgItemText(IDC_NAME).left(kNameLength);
}

// The boxes are created empty; showCategories fills them later.
QWidget* categoryBoxes(CDialog& dialog, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    auto* design = new QComboBox(box);
    auto* seismic = new QComboBox(box);
    dialog.SetDlgCtrlID(design, IDC_DESIGN_CATEGORY);
    dialog.SetDlgCtrlID(seismic, IDC_SEISMIC_CATEGORY);
    form->addRow(QStringLiteral("Design category:"), design);
    form->addRow(QStringLiteral("&Seismic category:"), seismic);
    return box;
}

void showCategories(CDialog& dialog, const CLoadCase& lc)
{
    auto* design = dialog.dlgItem<QComboBox>(IDC_DESIGN_CATEGORY);
    auto* seismic = dialog.dlgItem<QComboBox>(IDC_SEISMIC_CATEGORY);
    // Without the design software the boxes stay empty and disabled, and applyCategories makes the
    // same test before it reads them.
    if (!theController.designSoftwareIsPresent()) {
        design->setEnabled(false);
        seismic->setEnabled(false);
        return;
    }
    for (const auto& name : CombinationName)
        design->addItem(QString::fromLatin1(name).trimmed());
    for (const auto& name : SeismicCombinationName)
        seismic->addItem(QString::fromLatin1(name).trimmed());
    // The items were added in table order, so the index of an item serves as the category's number
    // here and in applyCategories.
    design->setCurrentIndex(int(lc.combinationType()));
    seismic->setCurrentIndex(int(lc.seismicType()));
}

void applyCategories(const CDialog& dialog, CDependentCase& lc)
{
    if (!theController.designSoftwareIsPresent())
        return;
    const int design = dialog.dlgItem<QComboBox>(IDC_DESIGN_CATEGORY)->currentIndex();
    const int seismic = dialog.dlgItem<QComboBox>(IDC_SEISMIC_CATEGORY)->currentIndex();
    // An index of -1 means nothing is selected and leaves the case as it is.
    if (design >= 0 && design != int(lc.combinationType())) {
        lc.setCombinationType(design);
        CData::setCopyFlag(CDependentCase::flagCombinationType);
    }
    if (seismic >= 0 && seismic != int(lc.seismicType())) {
        lc.setSeismicType(seismic);
        CData::setCopyFlag(CDependentCase::flagSeismicType);
    }
}

// On failure the user has already been told, so the caller just stops. value is written even then
// and should be used only after a true result.
bool parseFactor(const QString& text, bool ranged, double& value)
{
    ETUnitError error = ueNone;
    if (ranged) {
        value = Units::parseRange(unNumber, text, -100.0, 100.0);
        error = Units::lastParseError();
    } else {
        value = Units::parse(unNumber, text, error);
    }
    if (error != ueNone) {
        AfxMessageBox(QStringLiteral("Please enter a numerical factor."), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Exactly 10 or -10 passes without a question, while 10.5 asks. No is the default button, so a
// hasty Enter does not accept the factor.
bool confirmFactor(double value)
{
    if (std::fabs(value) <= 10.0)
        return true;
    return AfxMessageBox(QStringLiteral("Factor magnitude exceeds ten.  Is this really what you want?"),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        == IDYES;
}

void addNameRow(CDialog& dialog, QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Name:"), &dialog);
    auto* name = new QLineEdit(&dialog);
    label->setBuddy(name);
    row->addWidget(label);
    row->addWidget(dialog.SetDlgCtrlID(name, IDC_NAME), 1);
    layout->addLayout(row);
}

void applyName(const CDialog& dialog, const QString& opened, CLoadCase& lc)
{
    // Compared with the name the dialog opened with, not with the case's present name.
    if (const QString typed = readName(dialog); typed != opened) {
        CData::setCopyFlag(CData::flagName);
        lc.name(typed);
    }
}

bool applyInclude(const CDialog& dialog, CLoadCase& lc)
{
    const bool include = dialog.IsDlgButtonChecked(IDC_INCLUDE) == BST_CHECKED;
    // The case stores the opposite of the check box, so equal values mean a change: box checked
    // and ignore flag true is a case now to be included, and the flag becomes false.
    if (include == lc.ignoreFlag()) {
        CData::setCopyFlag(CLoadCase::flagIgnore);
        lc.ignoreFlag(!include);
    }
    return include;
}

int addCallbackRow(CListCtrl* list, LPARAM data, int columns)
{
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = list->GetItemCount();
    item.pszText = LPSTR_TEXTCALLBACK;
    item.lParam = data;
    const int row = list->InsertItem(&item);
    // Column 0 got its callback with the insertion; the other columns need theirs set one by one
    // on the row that InsertItem returned.
    for (int c = 1; c < columns; ++c)
        list->SetItemTextCallback(row, c);
    return row;
}

QString factorText(double factor)
{
    return QString::number(factor, 'f', 3);
}

void fitColumn(CListCtrl* list, int column)
{
    // What the list itself wants for the rows it has laid out, and, for every row, the text with
    // the item view's margin on either side (and a pixel for the rounding of the text's width).
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 1;
    const QFontMetrics metrics(list->font());
    // The call goes through the base class because QTreeView redeclares sizeHintForColumn as
    // protected.
    int width = std::max(list->header()->sectionSizeHint(column),
                         static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column));
    for (int row = 0; row < list->GetItemCount(); ++row)
        width = std::max(width, metrics.horizontalAdvance(list->GetItemText(row, column)) + margin);
    // Columns are only ever widened, so a width that already suffices is kept.
    if (width > list->GetColumnWidth(column))
        list->SetColumnWidth(column, width);
}

void addOkCancel(CDialog& dialog, QBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* ok = buttons->addButton(QDialogButtonBox::Ok);
    dialog.SetDlgCtrlID(ok, IDOK);
    dialog.SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    ok->setDefault(true);
    layout->addWidget(buttons);
}

// Factors are compared in whole hundredths, cut toward zero: 1.25 and 1.5 become 125 and 150 and
// give -1, while 1.004 and 1.009 both become 100 and count as equal.
int compareFactors(double a, double b)
{
    const long long ia = static_cast<long long>(a * 100.0);
    const long long ib = static_cast<long long>(b * 100.0);
    return ia < ib ? -1 : ia > ib ? 1 : 0;
}

} // namespace CaseDialogParts
