/*
 * Builds the controls common to the wizards' definition pages and gives derived pages small
 * helpers to fill and read them. A derived page adds its types, selects one, and reads the entries
 * back when it is left. The readers for type and factor only report whether a value can be had;
 * the derived page decides on the refusal and words it.
 */
#include "dialogs/design/DesignDefinitionPage.h"

#include "dialogs/framework/DialogPicture.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Pairs of control id and help id, closed by a pair of zeros. The completion pages hand the same
// table to their base.
const int TDesignDefinitionPage::smHelpContext[] = {IDC_NAME, 20281, IDC_TYPE, 20298, IDC_FACTOR, 20297, 0, 0};

TDesignDefinitionPage::TDesignDefinitionPage(const char* keywords)
    : CBVPropertyPage(IDD, QStringLiteral("Design Group/Mesh Definition"), smHelpContext, keywords)
{
    auto* top = new QHBoxLayout(this);
    m_picture = DialogPictureLabel(this);
    SetDlgCtrlID(m_picture, IDC_PICTURE);
    top->addWidget(m_picture, 0, Qt::AlignTop);

    auto* fields = new QGridLayout;
    top->addLayout(fields, 1);
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    SetDlgCtrlID(nameLabel, IDC_NAME_LABEL);
    m_name = new QLineEdit(this);
    SetDlgCtrlID(m_name, IDC_NAME);
    nameLabel->setBuddy(m_name);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Design type:"), this), 1, 0);
    m_types = new QComboBox(this);
    SetDlgCtrlID(m_types, IDC_TYPE);
    fields->addWidget(m_types, 1, 1);

    auto* options = new QGroupBox(QStringLiteral(" Options: "), this);
    auto* optionRow = new QHBoxLayout(options);
    auto* factorLabel = new QLabel(QStringLiteral("&Live load reduction factor:"), options);
    SetDlgCtrlID(factorLabel, IDC_FACTOR_LABEL);
    m_factor = new QLineEdit(options);
    SetDlgCtrlID(m_factor, IDC_FACTOR);
    factorLabel->setBuddy(m_factor);
    optionRow->addWidget(factorLabel);
    optionRow->addWidget(m_factor);
    // A hidden edit keeps its text, so a derived page can still set the factor and read it back
    // through enteredFactor.
    factorLabel->hide();
    m_factor->hide();
    fields->addWidget(options, 2, 0, 1, 2);
    fields->setRowStretch(3, 1);
}

QString TDesignDefinitionPage::enteredName() const
{
    // Blanks are not trimmed, so a name of one blank is not empty to the callers.
    return m_name->text().left(kNameLength);
}

void TDesignDefinitionPage::addType(const QString& text, int type)
{
    // The number travels as item data because list positions need not match it: a page may leave
    // types out.
    m_types->addItem(text, type);
}

void TDesignDefinitionPage::selectType(int type)
{
    const int at = m_types->findData(type);
    // The -1 of an empty list is what makes currentType answer false.
    m_types->setCurrentIndex(at >= 0 ? at : (m_types->count() > 0 ? 0 : -1));
}

bool TDesignDefinitionPage::currentType(int& type) const
{
    if (m_types->currentIndex() < 0)
        return false;
    type = m_types->currentData().toInt();
    return true;
}

bool TDesignDefinitionPage::enteredFactor(double& factor) const
{
    bool ok = false;
    // The cut comes before the trim, so leading blanks use up some of the 13 characters. Text such
    // as 0.85x fails and leaves factor as it was.
    const double value = m_factor->text().left(kFactorLength).trimmed().toDouble(&ok);
    if (ok)
        factor = value;
    return ok;
}

void TDesignDefinitionPage::refuse(const QString& text, const QString& caption)
{
    if (caption.isEmpty())
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    else
        MessageBox(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
}
