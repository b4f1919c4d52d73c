#pragma once
// CObjGridDoc: the document of a spreadsheet report window of its own. It holds nothing of the
// model: the window's view keeps the report it shows (or the workbook read into it), and nothing
// written in the cells goes back to the model. The window owns its document.
#include "toolkit/Document.h"
#include "toolkit/core/WinTypes.h"

class CObjGridDoc : public CDocument
{
public:
    CObjGridDoc() = default;
    // A new, empty spreadsheet document: TRUE, it always starts.
    BOOL OnNewDocument() { return TRUE; }
};
