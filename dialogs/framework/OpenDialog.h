#pragma once
// The project Open dialog of the dialogs library: a file chooser with the check boxes of the parts
// of a project to read (load cases and loads, analysis results, design data, window layout).
#include <QFileDialog>
#include <QString>

#include <array>

class CProjectPartsBox;

class CBVOpenDialog : public QFileDialog
{
    Q_OBJECT

public:
    // path: a starting name; empty starts in the settings' project folder with "*.bvp".
    // designPresent: a design module is installed (its box is offered).
    CBVOpenDialog(QWidget* parent, const QString& path, bool designPresent);

    // Loads, results, design, layout: true reads that part.
    const std::array<bool, 4>& flags() const;
    CProjectPartsBox* parts() const { return m_parts; }

    // The Open list: "BV Project (*.bvp)", the backup copy, DXF, STAAD, all files.
    static const QStringList& filters();

public slots:
    // Accepts a chosen file, after confirming that parts of it are to be left out.
    void accept() override;

private:
    // Reads the boxes back into the flags (project filters only) and shows them again.
    void update();
    void showBoxes();
    bool projectFilter() const;

    bool m_designPresent;
    CProjectPartsBox* m_parts = nullptr;
};

// Resets the controller's file switches and runs the Open dialog. On entry path may hold a starting
// name; when it is empty the dialog starts in the settings' project folder with the pattern
// "*.bvp". On OK the controller is told which parts to read; returns 1 (OK, path holds the chosen
// file) or 2 (cancelled, path untouched, nothing told).
int BVOpenDialog(QString& path);
