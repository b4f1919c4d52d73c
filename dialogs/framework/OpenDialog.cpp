/*
 * Lets the user pick a file to open and choose which parts of a project to read. The parts box
 * holds the flags: clicks and filter changes copy its ticks into them and redraw the boxes, and
 * accept reads the ticks once more before the dialog closes. BVOpenDialog runs the dialog and
 * passes the path and the flags on only after an accepted choice.
 */
#include "dialogs/framework/OpenDialog.h"

#include "QMTData/Ini.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/ProjectPartsBox.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

using PP = CProjectPartsBox;

const QStringList& CBVOpenDialog::filters()
{
    // projectFilter and accept compare filter entry numbers, so the order of this list matters to
    // them.
    static const QStringList filters{
        QStringLiteral("BV Project (*.bvp)"),  QStringLiteral("BV Backup Project (*.bv!)"),
        QStringLiteral("DXF Drawing (*.dxf)"), QStringLiteral("STAAD Script (*.std)"),
        QStringLiteral("All Files (*)"),
    };
    return filters;
}

CBVOpenDialog::CBVOpenDialog(QWidget* parent, const QString& path, bool designPresent)
    : QFileDialog(parent, QStringLiteral("Open")), m_designPresent(designPresent)
{
    // The parts box is a child widget, which a native file dialog would not show.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setDefaultSuffix(QStringLiteral("bvp"));
    setNameFilters(filters());

    QString start = path;
    if (start.isEmpty()) {
        QString folder = ini.file().projectFolder;
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QDir::separator();
        // The wildcard name only carries the folder: a project folder of C:\Jobs gives
        // C:\Jobs\*.bvp, which opens in C:\Jobs, and the asterisk keeps the name from being
        // selected as a file below.
        start = folder + QStringLiteral("*.bvp");
    }
    const QFileInfo info(QDir::fromNativeSeparators(start));
    setDirectory(info.absolutePath());
    if (!info.fileName().contains(QLatin1Char('*')))
        selectFile(info.fileName());

    m_parts = new CProjectPartsBox(QStringLiteral("Read from Project:"), this);
    m_parts->flags = {true, true, designPresent, true};
    if (!designPresent)
        m_parts->box(PP::ppDesign)->setEnabled(false);
    showBoxes();
    connect(m_parts, &CProjectPartsBox::clicked, this, [this] { update(); });
    connect(this, &QFileDialog::filterSelected, this, [this] { update(); });
}

const std::array<bool, 4>& CBVOpenDialog::flags() const
{
    return m_parts->flags;
}

bool CBVOpenDialog::projectFilter() const
{
    const int entry = CProjectPartsBox::filterEntry(*this);
    return entry == 1 || entry == 2;
}

// Hides QWidget::update, so a plain update() call on this class runs this function instead of
// asking for a repaint. Under a filter that is not for projects the flags keep their values, and
// the boxes are merely disabled.
void CBVOpenDialog::update()
{
    if (projectFilter()) {
        auto& f = m_parts->flags;
        f[PP::ppLoads] = m_parts->checked(PP::ppLoads);
        f[PP::ppResults] = m_parts->checked(PP::ppResults);
        f[PP::ppDesign] = m_designPresent && m_parts->checked(PP::ppDesign);
        f[PP::ppLayout] = m_parts->checked(PP::ppLayout);
    }
    showBoxes();
}

void CBVOpenDialog::showBoxes()
{
    auto& f = m_parts->flags;
    if (!projectFilter()) {
        for (PP::ETPart part : {PP::ppLoads, PP::ppResults, PP::ppDesign, PP::ppLayout})
            m_parts->box(part)->setEnabled(false);
        return;
    }
    // Load cases and loads are always read from a project.
    f[PP::ppLoads] = true;
    m_parts->showBox(PP::ppLoads, true, false, false);
    m_parts->showBox(PP::ppResults, f[PP::ppResults], true);
    // Without the design software the design box is shown unticked and disabled, whatever its flag
    // says.
    m_parts->showBox(PP::ppDesign, m_designPresent && f[PP::ppDesign], m_designPresent);
    m_parts->showBox(PP::ppLayout, f[PP::ppLayout], true);
}

void CBVOpenDialog::accept()
{
    const QStringList chosen = selectedFiles();
    // When nothing is chosen or the name is not an existing file, such as a folder, the question
    // is skipped and QFileDialog::accept deals with the input.
    const bool aFile = !chosen.isEmpty() && QFileInfo(chosen.constFirst()).isFile();
    if (aFile) {
        auto& f = m_parts->flags;
        for (PP::ETPart part : {PP::ppLoads, PP::ppResults, PP::ppDesign, PP::ppLayout})
            f[part] = m_parts->checked(part);
        // A missing design part counts as ignored only if the design software is present;
        // otherwise the user could not have ticked it and would be asked each time.
        const bool ignoring =
            !f[PP::ppLoads] || !f[PP::ppResults] || !f[PP::ppLayout] || (m_designPresent && !f[PP::ppDesign]);
        const int entry = CProjectPartsBox::filterEntry(*this);
        if (ignoring && entry >= 1 && entry <= 3
            && AfxMessageBox(QStringLiteral("You have chosen to ignore information that may be in the file, please "
                                            "confirm this is OK."),
                             MB_YESNO | MB_ICONINFORMATION)
                != IDYES)
            return;
    }
    QFileDialog::accept();
}

// The path is both the starting point and the answer; it stays unchanged on IDCANCEL. An empty one
// starts in the project folder from the settings.
int BVOpenDialog(QString& path)
{
    UseDialogResources();
    CDialogController& controller = DialogController();
    controller.initializeFileSaveVariables();

    CBVOpenDialog dialog(QApplication::activeWindow(), path, controller.designSoftwareIsPresent());
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // The controller learns the flags only here, so a cancelled dialog does not pass on its ticks.
    CProjectPartsBox::tell(controller, dialog.flags());
    return IDOK;
}
