#pragma once
// The common course of an entry function that opens the sheet of a model object of class T
// (NodeDialog, SpringDialog, PlanarDialog, MemberDialog, ...). The entry function describes its
// object, captions, pages and hand-over; run does the rest:
//
//  1. makes the library's resources current; the scratch T is constructed with a null name;
//  2. mode 1: the scratch is filled from the controller's seed of the kind, its name cleared;
//     mode 2: from the first selected object of the kind (none: 0, nothing shown);
//     mode 3: from the first selected object, else the model's first (none at all: 0); in modes 2
//     and 3 the copy flags are reset first; prepare then adjusts the scratch (mode 1 seeds its
//     nodes, mode 3 clears them);
//  3. the sheet: TPropertySheet with the mode's caption, start page 0, no Print button, the pages
//     on the scratch, header flags PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP (a Help
//     button, no Apply button);
//  4. the hand-over (CControllerHandOver): mode 1 create (default: a copy of the scratch to add),
//     once or again after a refusal as onRefusal says; mode 2 modify, the sheet run again on the
//     user's values while the controller refuses; mode 3 modifySelected in one undo group opened
//     before the first run and closed once after the last, nothing applied when no page set a
//     copy flag;
//  5. an object taken in mode 1 (the scratch) or 2 (the object edited) becomes the controller's
//     seed of its kind (CControllerHandOver::seedFrom).
//
// Answers 1 when done (also OK with nothing to apply), 2 when the user cancelled or the
// controller refused, 0 when there was nothing to edit or the mode is not 1, 2 or 3.
//
//     int NodeDialog(QWidget* parent, ETDialog mode)
//     {
//         TElementEntry<CNode> entry;
//         entry.captions = {QStringLiteral("New Node"), QStringLiteral("Edit Node"), QStringLiteral("Edit Selected
//         Nodes")}; entry.selectionLabel = QStringLiteral("Edit Nodes"); entry.seed = [] { return
//         theController.lastNode(); }; entry.first = [](bool selectedOnly) { return theModel.node(1, selectedOnly); };
//         entry.pages = [](CNode& node, ETDialog mode) { ... };
//         return entry.run(parent, mode);
//     }
#include "QMTData/Data.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/DialogMode.h"
#include "dialogs/framework/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

template <class T>
class TElementEntry
{
public:
    using Pages = std::vector<std::unique_ptr<CPropertyPage>>;

    // The sheet's caption in modes 1, 2 and 3.
    std::array<QString, 3> captions;
    // The undo group of mode 3.
    QString selectionLabel;
    // The controller's seed of a new object of the kind (mode 1).
    std::function<T()> seed;
    // The first object of the kind: of the selection (selectedOnly) or of the model; null: none.
    std::function<T*(bool selectedOnly)> first;
    // Adjusts the filled scratch (optional).
    std::function<void(T& scratch, ETDialog mode)> prepare;
    // The pages on the scratch, in the order they are shown; built anew for every run.
    std::function<Pages(T& scratch, ETDialog mode)> pages;
    // Mode 1: hands the new object(s) over after OK; true when the controller took it (optional:
    // by default a copy of the scratch goes to add).
    std::function<bool(T& scratch)> create;
    // Mode 1: whether a refusal ends the entry (2) or runs the sheet again.
    CControllerHandOver::ERefusal onRefusal = CControllerHandOver::StopWhenRefused;

    int run(QWidget* parent, ETDialog mode) const
    {
        UseDialogResources();
        if (mode != edNew && mode != edEdit && mode != edEditSelected)
            return 0;
        T scratch;
        scratch.name(static_cast<const char*>(nullptr));
        T* edited = nullptr;
        if (mode == edNew) {
            scratch = seed();
            scratch.name(static_cast<const char*>(nullptr));
        } else {
            edited = first(true);
            if (!edited && mode == edEditSelected)
                edited = first(false);
            if (!edited)
                return 0;
            CData::resetCopyFlags();
            scratch = *edited;
        }
        if (prepare)
            prepare(scratch, mode);

        const auto runSheet = [&] {
            TPropertySheet sheet(captions[std::size_t(mode) - 1], parent, 0, 0);
            const Pages shown = pages(scratch, mode);
            for (const auto& page : shown)
                sheet.AddPage(page.get());
            sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
            return int(sheet.DoModal());
        };
        int result = IDCANCEL;
        switch (mode) {
        case edNew:
            result = CControllerHandOver::createNew(
                runSheet,
                [&] {
                    return create ? create(scratch) : CControllerHandOver::addObject([&] { return new T(scratch); });
                },
                onRefusal);
            break;
        case edEdit:
            result = CControllerHandOver::modifyOne(runSheet, *edited, scratch);
            break;
        default:
            result = CControllerHandOver::modifySelection(runSheet, selectionLabel, scratch);
            break;
        }
        // The object entered (not a selection edited with one template) seeds new objects.
        if (result == IDOK && mode == edNew)
            CControllerHandOver::seedFrom(scratch);
        else if (result == IDOK && mode == edEdit)
            CControllerHandOver::seedFrom(*edited);
        return result == IDOK ? 1 : 2;
    }
};
