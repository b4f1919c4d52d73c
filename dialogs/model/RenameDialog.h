#pragma once
// TRenameDialog ("Rename"): gives all or the selected nodes, members, springs, plates or cables new
// names, a prefix followed by a running number of at least three digits, in a chosen spatial
// order, as one undo step. The objects first get temporary names that no object has, so a set can
// take over its own names in another order. A final name the controller refuses (one that an object
// left out already has), or a cancelled run, takes the whole step back; the clash is named and the
// dialog stays open. The start and step belong to the project last renamed in.
#include "QMTData/SpaceOrder.h"
#include "dialogs/framework/BVDialog.h"

#include <cstdint>

class CUnitsEditCtrl;

class TRenameDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3125,
        IDC_WHAT = 1001,
        IDC_ORDER = 1002,
        IDC_PREFIX = 1003,
        IDC_START = 1004,
        IDC_STEP = 1005,
    };
    // What to rename (the item data of the "Rename:" list): even codes every object of the kind,
    // odd codes the selected ones.
    enum ETChoice : int {
        rcAllNodes = 0,
        rcSelectedNodes,
        rcAllMembers,
        rcSelectedMembers,
        rcAllSprings,
        rcSelectedSprings,
        rcAllPlates,
        rcSelectedPlates,
        rcAllCables,
        rcSelectedCables,
        rcCount
    };
    static constexpr int kPrefixLength = 47;
    static const int smHelpContext[];
    static int smStartNumber;
    static int smStepNumber;
    static std::int64_t smProjectId;

    explicit TRenameDialog(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void EvChooseWhat();

    enum ETResult { rrDone, rrRefused, rrCancelled };
    // Renames what choice names in order, as prefix + number (start, start + step, ...), in one
    // undo step. rrRefused (with the controller's reason) or rrCancelled (the user stopped the
    // progress dialog): nothing has changed.
    static ETResult rename(ETChoice choice, ETSpaceOrder order, const QString& prefix, int start, int step,
                           QString& reason);

private:
    ETChoice m_choice = rcAllNodes;
    CUnitsEditCtrl* m_start = nullptr;
    CUnitsEditCtrl* m_step = nullptr;
};
