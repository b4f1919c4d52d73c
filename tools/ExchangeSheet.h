#pragma once
// CExchangeSheet: the "Clipboard Exchange" wizard of the clipboard exchange tool. Its first page
// chooses between writing model items to the clipboard and reading them back; an export goes on
// to the export page, an import to the import page; both end on the summary page. The sheet holds
// what one run of the tool reads and counts: the import (parsed objects, counts and messages of
// the merge) and the counts of the export.
//
// RunClipboardExchange runs it; Cancel (or closing the sheet) after an import that changed the
// model takes the import's undo step back.
#include "dialogs/framework/PropertySheet.h"
#include "tools/ClipboardExchange.h"
#include "tools/ClipboardImport.h"
#include "tools/ExImportPage.h"
#include "tools/ExIntroPage.h"
#include "tools/ExOutPage.h"
#include "tools/ExProgressPage.h"

class CServiceCase;

// The direction of the last run that chose one (kept for the program run).
enum ETExchangeDirection : int { exExport = 0, exImport = 1 };
ETExchangeDirection ExchangeDirection();
void SetExchangeDirection(ETExchangeDirection direction);

class CExchangeSheet : public TPropertySheet
{
    Q_OBJECT

public:
    // lc: the service case of the active window (the default case of imported loads), or null.
    CExchangeSheet(QWidget* parent, CServiceCase* lc);
    ~CExchangeSheet() override;

    CClipboardImport& import() { return m_import; }
    CExportCounts& exported() { return m_exported; }
    // Set once the import was merged into the model.
    bool applied() const { return m_applied; }
    void setApplied(bool on) { m_applied = on; }

    CExIntroPage m_intro;
    CExOutPage m_out;
    CExImportPage m_importPage;
    CExProgressPage m_progress;

private:
    CClipboardImport m_import;
    CExportCounts m_exported;
    bool m_applied = false;
};

// The picture of the exchange's pages ("IDB_EXPORT"), in a label of parent.
QWidget* ExchangePicture(QWidget* parent);

// Tool 1 of the tools library: runs the sheet and returns the tool's result bits (2 when the
// sheet ended with Finish and the import added or changed something). When the tool is not
// available it says so and returns 0.
int RunClipboardExchange(CServiceCase* lc);
// The tool's enable rule: a project is open and the clipboard holds exchange text or the model
// has a node.
bool IsClipboardExchangeEnabled();
