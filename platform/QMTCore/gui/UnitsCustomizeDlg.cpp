/*
 * Builds a dialog with one combo box per unit kind, whose entries carry indexes into
 * Units::UnitArray as item data. Both directions go through that data: loadStyle selects the entry
 * whose index a style gives for the kind, and apply hands the selected indexes back to Units.
 * Units is left alone until OK, which runs apply and then accepts. m_lists is filled in kind
 * order, so position k is the list of ETUnit(k).
 */
#include "QMTCore/gui/UnitsCustomizeDlg.h"

#include "QMTCore/Units.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Installed when the library is loaded, so that the program's Project Units command finds it.
[[maybe_unused]] const bool handlerInstalled = [] {
    Units::setCustomizeHandler([] { return CUnitsCustomizeDlg::run(); });
    return true;
}();

} // namespace

CUnitsCustomizeDlg::CUnitsCustomizeDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Project Units"));
    auto* grid = new QGridLayout;
    for (int k = 0; k < UnitKindCount; ++k) {
        const ETUnit kind = ETUnit(k);
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(UnitListId + k));
        for (int i = 0; i < int(Units::UnitArray.size()); ++i)
            if (Units::UnitArray[i].kind == kind)
                list->addItem(QLatin1String(Units::UnitArray[i].name), i);
        if (kind == unNumber)
            list->setEnabled(false); // plain numbers have no unit to choose
        QString label = Units::kindName(kind);
        label[0] = label[0].toUpper();
        // Each pair of columns, label and list, holds fourteen kinds: kind 15 goes to row 1, with
        // its label in column 2 and its list in column 3.
        grid->addWidget(new QLabel(label + QLatin1Char(':'), this), k % 14, (k / 14) * 2);
        grid->addWidget(list, k % 14, (k / 14) * 2 + 1);
        m_lists.push_back(list);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Decimal places:"), this));
    m_decimals = new QSpinBox(this);
    m_decimals->setObjectName(QString::number(DecimalsId));
    m_decimals->setRange(0, 7);
    m_decimals->setValue(Units::decimalPlaces());
    bottom->addWidget(m_decimals);
    bottom->addStretch();
    m_startStyle = new QComboBox(this);
    m_startStyle->setObjectName(QString::number(StartStyleId));
    // The loop stops before CustomUnitStyle, so the style being edited is not offered as a
    // starting point.
    for (int s = 0; s < CustomUnitStyle; ++s)
        m_startStyle->addItem(QLatin1String(UnitStyleShortName[s]), s);
    bottom->addWidget(m_startStyle);
    auto* start = new QPushButton(QStringLiteral("Start From Style"), this);
    start->setObjectName(QString::number(StartButtonId));
    connect(start, &QPushButton::clicked, this, [this] { loadStyle(m_startStyle->currentData().toInt()); });
    bottom->addWidget(start);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->addWidget(buttons);

    // Must come after the loop that fills m_lists, because loadStyle indexes it for every kind.
    loadStyle(Units::currentStyle());
}

void CUnitsCustomizeDlg::loadStyle(int style)
{
    for (int k = 0; k < UnitKindCount; ++k) {
        QComboBox* list = m_lists[k];
        list->setCurrentIndex(list->findData(Units::styleUnit(style, ETUnit(k))));
    }
}

void CUnitsCustomizeDlg::apply()
{
    for (int k = 0; k < UnitKindCount; ++k)
        Units::setCustomUnit(ETUnit(k), m_lists[k]->currentData().toInt());
    Units::setDecimalPlaces(m_decimals->value(), false);
    // The custom units are stored first, so the style already has them when it becomes current.
    Units::setStyle(CustomUnitStyle, true);
}

int CUnitsCustomizeDlg::run()
{
    CUnitsCustomizeDlg dialog(QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}
