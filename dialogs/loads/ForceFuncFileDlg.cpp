/*
 * Reads a forcing function from a text file, previews it in a list and hands it to the caller on
 * OK. Work happens on a private copy, m_working, and m_read tells whether the latest attempt to
 * read a file succeeded. That flag decides whether rebuildList shows data points or the format
 * help, and whether OnOK must read again. Reads triggered by entering a name fail quietly, with
 * the help rows as the only sign; the read in OnOK reports the error.
 */
#include "dialogs/loads/ForceFuncFileDlg.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/FileEditCtrl.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Pairs of control id and help id, ended by a pair of zeros.
const int CForceFuncFileDlg::smHelpContext[] = {IDC_FILE, 22670, IDC_CONTENTS, 22671, 0, 0};

// The rows are built on the first call and kept for the life of the program, so returning a
// reference is fine.
const QStringList& CForceFuncFileDlg::formatHelp()
{
    static const QStringList rows = {
        QStringLiteral("Error reading file.  Please ensure the file is a text (.txt) file."),
        QStringLiteral("The proper file format is as follows:"),
        QStringLiteral("Comments can be inserted anywhere by starting the line with #"),
        QStringLiteral("The first non comment line should be one of the following:"),
        QStringLiteral("ACCELERATION or DISPLACEMENT or FORCE"),
        QStringLiteral("Each remaining non comment line should be two (FORCE) or four numbers:"),
        QStringLiteral("time, x-value, y-value, z-value"),
        QStringLiteral("These values may be separated by spaces, tabs, or commas."),
        QStringLiteral("Here is an example file:"),
        QStringLiteral(" "),
        QStringLiteral("# This is a comment"),
        QStringLiteral("# Brevant forcing function data blah blah"),
        QStringLiteral("ACCELERATIONS"),
        QStringLiteral("# time, x, y, z"),
        QStringLiteral("0.1, 1, 2, 3"),
        QStringLiteral("0.2, 4, 5, 6"),
        QStringLiteral("0.3, 7, 8, 9"),
        QStringLiteral("1.0, 1, 2, 3"),
    };
    return rows;
}

// m_working starts as a copy of the caller's function, so edits and reads stay inside the dialog
// until OnOK assigns it back.
CForceFuncFileDlg::CForceFuncFileDlg(QWidget* parent, CForcingFunction& function)
    : CBVDialog(IDD, parent, smHelpContext, "forcing function;file"), m_function(function), m_working(function)
{
    setWindowTitle(QStringLiteral("Choose forcing function file"));
    resize(480, 480);
    auto* top = new QVBoxLayout(this);
    m_file = new CFileEditCtrl(this);
    SetDlgCtrlID(m_file->lineEdit(), IDC_FILE);
    top->addWidget(m_file);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Contents:"), SetDlgCtrlID(new QComboBox(this), IDC_CONTENTS));
    top->addLayout(form);
    m_list = new CBVListCtrl(this);
    SetDlgCtrlID(m_list, IDC_DATA);
    top->addWidget(m_list, 1);
    CaseDialogParts::addOkCancel(*this, top);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    SetDlgCtrlID(help, IDHELP);
    top->addWidget(help, 0, Qt::AlignRight);
    connect(help, &QPushButton::clicked, this, [this] { OnHelpButton(); });

    connect(m_file, &CFileEditCtrl::fileNameEntered, this, [this](const QString& name) { readFile(name); });
    // activated fires only for a choice made by the user, so the setCurrentIndex calls in
    // OnInitDialog and readFile do not come back through this handler. A choice reinterprets the
    // data already held, without reading the file again.
    connect(dlgItem<QComboBox>(IDC_CONTENTS), qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0) {
            m_working.setKind(ETForcingFunction(index));
            rebuildList();
        }
    });
}

BOOL CForceFuncFileDlg::OnInitDialog()
{
    auto* contents = dlgItem<QComboBox>(IDC_CONTENTS);
    // Items are added in the order of ForcingFunctionName, and the item index is cast directly to
    // and from ETForcingFunction. Sorting or filtering the box would select the wrong kind.
    for (const auto& name : ForcingFunctionName)
        contents->addItem(QString::fromLatin1(name).trimmed());
    contents->setCurrentIndex(int(m_working.kind()));
    m_file->setFilter({QStringLiteral("Text Files (*.txt)"), QStringLiteral("*.txt"), QStringLiteral("All Files (*.*)"),
                       QStringLiteral("*.*")});
    // With no file yet there is nothing whose kind could be chosen, so the box stays disabled
    // until readFile succeeds. With a stored name the file is read again right away to fill the
    // preview.
    if (m_working.fileName().isEmpty()) {
        m_file->setText(QStringLiteral("<< Enter file name or click button to browse >>"));
        contents->setEnabled(false);
        m_read = false;
        rebuildList();
    } else {
        m_file->setText(m_working.fileName());
        readFile(m_working.fileName());
    }
    m_file->lineEdit()->setFocus();
    // Selecting the whole text lets the first keystroke replace the prompt or the old name.
    m_file->lineEdit()->selectAll();
    return TRUE;
}

void CForceFuncFileDlg::readFile(const QString& name)
{
    ++m_reads;
    // Reading goes into a copy, so a file that fails halfway cannot damage m_working, which keeps
    // the last good data.
    CForcingFunction read = m_working;
    if (ReadForcingFunction(name.trimmed(), read)) {
        m_working = read;
        m_working.setFileName(name.trimmed());
        auto* contents = dlgItem<QComboBox>(IDC_CONTENTS);
        // The kind found by the read replaces whatever the user had chosen in the box before.
        contents->setCurrentIndex(int(m_working.kind()));
        contents->setEnabled(true);
        m_read = true;
    } else {
        m_read = false;
    }
    rebuildList();
}

// Rebuilds columns as well as rows, because their number varies: one for the help, two for a
// force, three or four for the other kinds. Called after each read and each change of kind.
void CForceFuncFileDlg::rebuildList()
{
    m_list->DeleteAllItems();
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    const QFontMetrics metrics(m_list->font());
    if (!m_read) {
        m_list->InsertColumn(0, QString(), LVCFMT_LEFT, 0);
        int width = 0;
        for (const QString& row : formatHelp()) {
            m_list->InsertItem(m_list->GetItemCount(), row);
            width = std::max(width, metrics.horizontalAdvance(row) + 12);
        }
        m_list->SetColumnWidth(0, width);
        return;
    }
    QStringList headers{QStringLiteral("Time")};
    const ETForcingFunction kind = m_working.kind();
    if (kind == ffForce)
        headers << QStringLiteral("Factor");
    else {
        headers << QStringLiteral("x") << QStringLiteral("y");
        // The z column appears only for a space structure; in a plane one the z values stay in the
        // data but are not shown.
        if (theStructure.space)
            headers << QStringLiteral("z");
    }
    for (int c = 0; c < headers.size(); ++c)
        m_list->InsertColumn(c, headers[c], c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, 0);
    // A force function holds plain multipliers, hence a number without units. Whatever is neither
    // force nor acceleration is shown as a small length.
    const ETUnit valueUnit = kind == ffForce ? unNumber : kind == ffAcceleration ? unAcceleration : unSmallLength;
    std::vector<int> widths(size_t(headers.size()), 0);
    // Data points count from 1. Column 0 is the time, so column c shows values[c - 1]: z, in
    // column 3, comes from values[2].
    for (int i = 1; i <= m_working.numDataPoints(); ++i) {
        double time = 0.0, values[3] = {0, 0, 0};
        m_working.dataPoint(i, time, values);
        const int row = m_list->InsertItem(m_list->GetItemCount(), Units::show(unTime, time));
        widths[0] = std::max(widths[0], metrics.horizontalAdvance(m_list->GetItemText(row, 0)));
        for (int c = 1; c < headers.size(); ++c) {
            m_list->SetItemText(row, c, Units::show(valueUnit, values[c - 1]));
            widths[size_t(c)] = std::max(widths[size_t(c)], metrics.horizontalAdvance(m_list->GetItemText(row, c)));
        }
    }
    // Each column fits the wider of its heading and its widest cell, plus 16 pixels: a 40 pixel
    // cell under a 25 pixel heading gives 56.
    for (int c = 0; c < headers.size(); ++c)
        m_list->SetColumnWidth(c, std::max(widths[size_t(c)], metrics.horizontalAdvance(headers[c])) + 16);
}

void CForceFuncFileDlg::OnOK()
{
    // After a successful read nothing is read again, which preserves a kind chosen by hand since
    // then. Otherwise the name now in the field is tried, and a failure keeps the dialog open with
    // the caller's function unchanged.
    if (!m_read) {
        // Read again, this time saying what is wrong.
        ++m_reads;
        CForcingFunction read = m_working;
        QString error;
        const QString name = m_file->text().trimmed();
        if (!ReadForcingFunction(name, read, &error)) {
            AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        m_working = read;
        m_working.setFileName(name);
        m_read = true;
    }
    // The only place where the caller's function is written.
    m_function = m_working;
    CBVDialog::OnOK();
}
