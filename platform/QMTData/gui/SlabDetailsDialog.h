#pragma once
// The bars of a concrete wall or slab: for each layer of bars (top x, top y, bottom x, bottom y;
// with one centred layer only its x and y bars) a bar size and a spacing. OK puts them into the
// details it was given; a spacing that is no length of 0 or more is refused by its box and the
// dialog stays. Cancel changes nothing. With valid unity checks the dialog says that new bars
// need a new check.
//
//     CConcreteSlabDetails details = params.designDetails();
//     CSlabDetailsDialog dlg(parent, mesh.areUnityChecksValid(), params.layers == 2, details);
//     if (dlg.DoModal() == IDOK)
//         params.setDesignDetails(details);
#include "QMTData/ConcreteSlabDetails.h"
#include "toolkit/Dialog.h"

class CUnitsEditCtrl;

class CSlabDetailsDialog : public CDialog
{
    Q_OBJECT
public:
    // Layer k (ETSlabBars) has its size box IDC_SIZE + k and its spacing box IDC_SPACING + k.
    enum : int { IDD = 3322, IDC_SIZE = 1001, IDC_SPACING = 1011, IDC_CHECKS = 1021 };

    CSlabDetailsDialog(QWidget* parent, bool unityChecksValid, bool twoLayers, CConcreteSlabDetails& details);

    static int sizeId(int bars) { return IDC_SIZE + bars; }
    static int spacingId(int bars) { return IDC_SPACING + bars; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The layers the dialog edits: four with two layers, else the top x and y bars.
    int layers() const { return m_twoLayers ? esbCount : 2; }

private:
    CConcreteSlabDetails& m_details;
    bool m_twoLayers;
    CUnitsEditCtrl* m_spacing[esbCount] = {};
};
