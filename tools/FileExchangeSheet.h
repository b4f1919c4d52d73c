#pragma once
// CFileExchangeSheet: the "File Transfer" wizard (tool 4 of the tools library). Its first page
// takes a file name whose extension chooses the format, a STAAD input file (".std") or a
// steel-detailing file (".sdnf"), and whether to import or export it:
//
//   STAAD export    8001 writes the file          -> 8006 finish
//   STAAD import    8001 reads the file            -> 8006 finish (with the reader's notes)
//   SDNF export     8001 -> 8005 file texts -> 8003 all or selected members, writes the file
//                                                  -> 8002 summary
//   SDNF import     8001 scans the file -> 8004 the members found, imports them -> 8002 summary
//
// The sheet holds what one run reads and counts: the file name, the scanned title block and
// member records, what the import did and how many members the export wrote.
#include "dialogs/framework/PropertySheet.h"
#include "tools/AdditionalInfoPage.h"
#include "tools/ExFinishPage1.h"
#include "tools/ExImportPage1.h"
#include "tools/ExIntroPage1.h"
#include "tools/ExOutPage1.h"
#include "tools/ExProgressPage1.h"
#include "tools/SDNFFile.h"

#include <QStringList>

#include <optional>

class CFileExchangeSheet : public TPropertySheet
{
    Q_OBJECT

public:
    explicit CFileExchangeSheet(QWidget* parent);
    ~CFileExchangeSheet() override;

    const QString& path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

    // The scanned file (title block and member records).
    CSDNFContents& contents() { return m_contents; }
    // Forgets the scanned records.
    void releaseRecords() { m_contents = CSDNFContents(); }

    // What the last SDNF import did (counters, failures, the structure made a space frame).
    CSDNFImportResult& imported() { return m_imported; }
    // The number of members the last SDNF export wrote.
    int exportedCount() const { return m_exported; }
    void setExportedCount(int count) { m_exported = count; }
    // Set after a STAAD file was read into the project: the lines of it the read passed over (the
    // finish page shows the reader's notes).
    const std::optional<QStringList>& staadImported() const { return m_staadImported; }
    void setStaadImported(std::optional<QStringList> passedOver) { m_staadImported = std::move(passedOver); }
    // Set when the wizard was started to import: its first page offers Import and no file name.
    bool startsWithImport() const { return m_startsWithImport; }
    void setStartsWithImport(bool on) { m_startsWithImport = on; }

    CExIntroPage1 m_intro;
    CExOutPage1 m_out;
    CExImportPage1 m_import;
    CExProgressPage1 m_progress;
    CAdditionalInfoPage m_info;
    CExFinishPage1 m_finish;

private:
    QString m_path;
    CSDNFContents m_contents;
    CSDNFImportResult m_imported;
    int m_exported = 0;
    std::optional<QStringList> m_staadImported;
    bool m_startsWithImport = false;
};

// The choices of the running wizard and those kept for the program run.
// True when the first page's Import button is not checked.
bool FileTransferExports();
void SetFileTransferExports(bool on);
// SDNF export of the selected members only.
bool FileTransferSelectedOnly();
void SetFileTransferSelectedOnly(bool on);
// The texts of an SDNF export, kept from one run to the next.
CSDNFExportOptions& SDNFExportOptions();

// The format a file name chooses: its lower-cased form containing ".std" is a STAAD file,
// otherwise containing ".sdnf" a steel-detailing file; anything else neither.
enum ETTransferFormat : int { tfNone = 0, tfSTAAD = 1, tfSDNF = 2 };
ETTransferFormat TransferFormatOf(const QString& fileName);

// The wizard while it runs (null otherwise).
CFileExchangeSheet* RunningFileExchangeSheet();

// Tool 4 of the tools library: runs the wizard; 2 (redraw the view) when an SDNF import added or
// changed a member, else 0.
int RunFileTransfer();
