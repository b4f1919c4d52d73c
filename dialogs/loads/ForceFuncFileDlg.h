#pragma once
// CForceFuncFileDlg ("Choose forcing function file"): picks the text file of a time-history
// forcing function and previews its data; a file that cannot be read shows the file format
// instead. The file is read when its name is entered (Enter, leaving the field, or a file picked
// with the browse button), never while the name is being typed. OK copies the working forcing
// function into the caller's; Cancel leaves it as it was.
#include "QMTData/ForcingFunction.h"
#include "dialogs/framework/BVDialog.h"

class CBVListCtrl;
class CFileEditCtrl;

class CForceFuncFileDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3018, IDC_DATA = 340, IDC_FILE = 341, IDC_CONTENTS = 342 };
    static const int smHelpContext[];
    // The rows the list shows when a file cannot be read.
    static const QStringList& formatHelp();

    CForceFuncFileDlg(QWidget* parent, CForcingFunction& function);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CFileEditCtrl* fileEdit() const { return m_file; }
    CBVListCtrl* dataList() const { return m_list; }
    bool fileRead() const { return m_read; }
    // How many times a file was read (tests).
    int readCount() const { return m_reads; }

private:
    void readFile(const QString& name);
    void rebuildList();

    CForcingFunction& m_function;
    CForcingFunction m_working;
    CFileEditCtrl* m_file = nullptr;
    CBVListCtrl* m_list = nullptr;
    bool m_read = false;
    int m_reads = 0;
};
