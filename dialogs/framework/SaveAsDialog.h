#pragma once
// The project Save As dialog of the dialogs library: a file chooser with the check boxes of the
// parts of the project to write (load cases and loads, analysis results, design data, window
// layout). The program writes only its own current format, so the list offers that format alone.
#include "BVFile/QMTFileType.h"

#include <QFileDialog>
#include <QString>

#include <array>

class CProjectPartsBox;

class CBVSaveAsDialog : public QFileDialog
{
    Q_OBJECT

public:
    // proposed: the name proposed ("Untitled" when empty; a bare name starts in the settings'
    // project folder). withResults: the controller's current results switch. designPresent: a
    // design module is installed.
    CBVSaveAsDialog(QWidget* parent, const QString& proposed, bool withResults, bool designPresent);

    // Loads, results, design, layout: true writes that part.
    const std::array<bool, 4>& flags() const;
    ETQMTFileType fileType() const { return m_fileType; }
    CProjectPartsBox* parts() const { return m_parts; }
    // The chosen path, ".bvp" added to a name without an extension (empty when none).
    QString chosenPath() const;

    // The file type that an entry (1-based) of the Save As list stands for: 0 when none.
    static ETQMTFileType fileTypeOfFilter(int entry);
    static const QStringList& filters();

public slots:
    // Accepts the chosen name after the questions: saving without loads, replacing a file.
    void accept() override;

private:
    void filterChanged();
    void showBoxes();

    bool m_designPresent;
    ETQMTFileType m_fileType = qftCurrent;
    CProjectPartsBox* m_parts = nullptr;
};

// Resets the controller's file switches and runs the Save As dialog. On OK the path holds the
// chosen file (".bvp" added when it has no extension), the file kind the chosen format and the
// controller's switches the parts chosen; returns 1. Cancel returns 2 and leaves path, kind and
// the switches as they were reset.
int BVSaveAsDialog(const QString& proposed, QString& path, ETQMTFileType& fileKind);
