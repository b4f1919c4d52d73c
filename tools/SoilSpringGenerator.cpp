/*
 * Turns the selected plates into compression-only ground springs at their corner nodes. A run
 * first removes aligned springs, unless they are to be combined, then goes plate by plate: normal,
 * corner areas, one AddSoilSpring per usable corner. Springs are looked up through one
 * CNodeSprings index but changed through the dialogs' controller, so an addition or removal has to
 * reach both. A node shared by several plates is visited once for each, and its stiffness builds
 * up over the run. Messages wait until the run is over.
 */
#include "tools/SoilSpringGenerator.h"

#include "BVUser/ChangeGroup.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Data.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarGeometry.h"
#include "QMTData/Spring.h"
#include "dialogs/framework/DialogController.h"
#include "toolkit/core/MessageBox.h"
#include "tools/Kitwell.h"
#include "tools/NodeSprings.h"
#include "tools/SoilSpringDlg.h"
#include "tools/ToolLibrary.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {
const SSoilSpringSettings kFreshSettings = {0.2, M_PI * 5 / 180, false, false};
SSoilSpringSettings gSettings = kFreshSettings;

// The unit normal of a plate: the local z axis (right-handed over corners 1, 2 and 3).
void plateNormal(const CPlanar& plate, double n[3])
{
    // The rows of the matrix are the local axes, so the third row, not the third column, is the
    // normal.
    double m[3][3];
    plate.transformationMatrix(m);
    for (int i = 0; i < 3; ++i)
        n[i] = m[2][i];
}

// While the generator runs: no warnings before results are discarded or objects deleted, and new
// springs named "Soil1", "Soil2" ...; all put back afterwards, on every path.
class CGenerationScope
{
public:
    // The initialiser list saves the old values before the body overwrites them; the destructor
    // depends on that order.
    CGenerationScope()
        : m_warnResults(ini.desktop().warnResults), m_warnDelete(ini.desktop().warnDelete), m_prefix(smPrefix[pkSpring])
    {
        ini.desktop().warnResults = false;
        ini.desktop().warnDelete = false;
        smartPrefix(pkSpring, QStringLiteral("Soil"));
    }
    ~CGenerationScope()
    {
        ini.desktop().warnResults = m_warnResults;
        ini.desktop().warnDelete = m_warnDelete;
        smPrefix[pkSpring] = m_prefix;
    }
    CGenerationScope(const CGenerationScope&) = delete;
    CGenerationScope& operator=(const CGenerationScope&) = delete;

private:
    bool m_warnResults;
    bool m_warnDelete;
    QString m_prefix;
};

// A list of names for a message: at most 20, then how many more.
QString nameList(const QStringList& names)
{
    constexpr int shown = 20;
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        text += QStringLiteral(" and %1 more").arg(names.size() - shown);
    return text;
}
} // namespace

SSoilSpringSettings& SoilSpringSettings()
{
    return gSettings;
}

void ResetSoilSpringSettings()
{
    gSettings = kFreshSettings;
}

// Takes the angle b between the spring and n and compares it with 0 and with pi. With a tolerance
// of 5 degrees (0.0873), a spring 3 degrees off gives b = 0.0524 and is aligned; one at 177
// degrees is 0.0524 short of pi and is aligned with opposite set. A tolerance of 0 matches
// nothing.
bool IsSpringAligned(double tolerance, const double n[3], const CSpring& spring, bool* opposite)
{
    if (opposite)
        *opposite = false;
    if (spring.isRotational())
        return false;
    const double d[3] = {spring.cosine(0), spring.cosine(1), spring.cosine(2)};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(length > 0))
        return false;
    // Rounding can carry the quotient of parallel vectors just past 1, where acos yields no
    // number.
    const double c = std::clamp((d[0] * n[0] + d[1] * n[1] + d[2] * n[2]) / length, -1.0, 1.0);
    const double b = std::fabs(std::acos(c));
    if (tolerance > b)
        return true;
    if (tolerance > std::fabs(b - M_PI)) {
        if (opposite)
            *opposite = true;
        return true;
    }
    return false;
}

bool HasAlignedSpring(const CNodeSprings& springs, const CNode* node, const double n[3], double tolerance)
{
    for (const CSpring* spring : springs.at(node))
        if (IsSpringAligned(tolerance, n, *spring))
            return true;
    return false;
}

void RemoveAlignedSprings(CNodeSprings& springs, const CNode* node, const double n[3], double tolerance)
{
    // A copy of the list, because removed and added may change the index's own list during the
    // loop.
    const std::vector<CSpring*> atNode = springs.at(node);
    for (auto it = atNode.rbegin(); it != atNode.rend(); ++it) {
        CSpring* spring = *it;
        if (!IsSpringAligned(tolerance, n, *spring))
            continue;
        // The index lets go of the spring before the controller is asked to remove it, while the
        // pointer is still good; on refusal the spring goes back in.
        springs.removed(spring);
        if (!DialogController().remove(spring))
            springs.added(spring);
    }
}

// Searches the node's list from its end and changes only the first aligned spring it meets. With k
// = 7.2, a spring of 5 becomes 12.2 in the same sense and 2.2 in the opposite sense; an opposite
// one of 10 would come to -2.8 and is left alone.
ETSoilSpringAdd AddSoilSpring(CNodeSprings& springs, CNode* node, const double n[3], double k, double tolerance)
{
    const std::vector<CSpring*>& atNode = springs.at(node);
    for (auto it = atNode.rbegin(); it != atNode.rend(); ++it) {
        CSpring* found = *it;
        bool opposite = false;
        if (!IsSpringAligned(tolerance, n, *found, &opposite))
            continue;
        // An infinitely stiff spring stays so; a spring in the opposite sense whose stiffness the
        // soil would take to zero or below would stop being a spring, so it is left as it is.
        const double stiffness = opposite ? k - found->stiffness() : found->stiffness() + k;
        if (found->isInfinite() || !(stiffness > 0))
            return ssUnchanged;
        CSpring copy(*found);
        copy.stiffness(stiffness);
        // The copy flags are static state of CData. They are set for stiffness alone, so that this
        // is the one property marked for change, and cleared again whether or not the controller
        // accepts.
        CData::resetCopyFlags();
        CData::setCopyFlag(CSpring::flagStiffness, true);
        const bool accepted = DialogController().modify(found, copy, nullptr);
        CData::resetCopyFlags();
        return accepted ? ssCombined : ssRefused;
    }
    auto* spring = new CSpring(node);
    spring->direction(CSpring::displacement);
    spring->cosines(n[0], n[1], n[2]);
    spring->stiffness(k);
    spring->oneWayAction(eowCompressionOnly);
    // Until the controller accepts the spring, this function owns it and must delete it. The index
    // hears of it only after acceptance.
    if (!DialogController().add(spring, nullptr)) {
        delete spring;
        return ssRefused;
    }
    springs.added(spring);
    return ssAdded;
}

// Each function is 1 at its own corner and 0 at the others. The four add up to 1 everywhere, so
// the corner shares add up to the plate's whole area.
void QuadShapeFunctions(double xi, double eta, double n[4], double dNdXi[4], double dNdEta[4])
{
    static const double xis[4] = {-1, 1, 1, -1};
    static const double etas[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        n[i] = (1 + xi * xis[i]) * (1 + eta * etas[i]) / 4;
        dNdXi[i] = xis[i] * (1 + eta * etas[i]) / 4;
        dNdEta[i] = etas[i] * (1 + xi * xis[i]) / 4;
    }
}

// Sums det times shape function over four Gauss points, whose weights are all 1. A 12 x 12 plate
// has det = 36 at each point and gets 36 per corner; a triangle of area 72 gets 24 per corner. The
// result is copied out only at the end, so a failure half way leaves zeros.
bool TributaryAreas(const CPlanar& plate, double area[4])
{
    std::fill(area, area + 4, 0.0);
    const CNode* corner[4] = {plate.node(1), plate.node(2), plate.node(3), plate.node(4)};
    if (!corner[0] || !corner[1] || !corner[2])
        return false;
    const bool triangle = !corner[3];
    // Repeating the third corner collapses one side to a point; the Gauss points lie inside, where
    // det is still positive.
    if (triangle)
        corner[3] = corner[2];
    double x[4], y[4], z[4], u[4], v[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = corner[i]->x();
        y[i] = corner[i]->y();
        z[i] = corner[i]->z();
    }
    if (!planarLocalCoordinates(x, y, z, 4, u, v))
        return false;
    const double g = 1 / std::sqrt(3.0);
    double sum[4] = {0, 0, 0, 0};
    for (double xi : {-g, g})
        for (double eta : {-g, g}) {
            double n[4], dXi[4], dEta[4];
            QuadShapeFunctions(xi, eta, n, dXi, dEta);
            const double det = jacobianDeterminate(u, v, xi, eta);
            // A folded map (corners out of order, a re-entrant corner) would give negative shares.
            if (!(det > 0))
                return false;
            for (int i = 0; i < 4; ++i)
                sum[i] += det * n[i];
        }
    if (triangle) {
        sum[2] += sum[3];
        sum[3] = 0;
    }
    std::copy(sum, sum + 4, area);
    return true;
}

SSoilSpringReport GenerateSoilSprings()
{
    SSoilSpringReport report;
    const SSoilSpringSettings settings = gSettings;
    std::vector<CPlanar*> plates;
    for (int i = 1, count = theModel.elements(eePlanar, EScope::Selected).size(); i <= count; ++i)
        if (auto* plate = dynamic_cast<CPlanar*>(theModel.element(eePlanar, i, EScope::Selected)))
            plates.push_back(plate);
    if (plates.empty())
        return report;

    StartProgressDialog(QStringLiteral("Creating Soil Springs"), true, false, false, nullptr, 0);
    SetProgressDialogIncrement(1.0 / double(plates.size()), 0);
    {
        // Destruction runs backwards: the index goes first, then the undo group, and only then do
        // the warnings and name prefix come back.
        CGenerationScope scope;
        TChangeGroup<CDialogController> group(DialogController(), QStringLiteral("Generate soil springs"));
        CNodeSprings springs;
        // Removal covers every plate before the first spring is added. Done plate by plate, it
        // would delete what a neighbouring plate had just put at a shared node. The normal's sign
        // is irrelevant here, since both senses count as aligned.
        if (!settings.combine)
            for (const CPlanar* plate : plates) {
                double n[3];
                plateNormal(*plate, n);
                for (int k = 1; k <= 4; ++k)
                    if (const CNode* node = plate->node(k);
                        node && HasAlignedSpring(springs, node, n, settings.tolerance))
                        RemoveAlignedSprings(springs, node, n, settings.tolerance);
            }
        for (const CPlanar* plate : plates) {
            // A spring to the ground acts in compression when its node moves against its
            // direction: the soil's springs run from the soil to the plate, along the normal of
            // the face away from the soil.
            double n[3], area[4];
            plateNormal(*plate, n);
            if (settings.plusZ)
                for (double& c : n)
                    c = -c;
            if (TributaryAreas(*plate, area)) {
                for (int k = 1; k <= 4; ++k) {
                    CNode* node = plate->node(k);
                    if (!node || !(area[k - 1] > 0))
                        continue;
                    if (ActsAlongSupport(n, *node)) {
                        if (!report.supportedNodes.contains(node->name()))
                            report.supportedNodes << node->name();
                        continue;
                    }
                    // Area times modulus is a stiffness: 36 in^2 x 0.2 kip/in^3 = 7.2 kip/in. At a
                    // node without springs where four such coplanar plates meet, the first call
                    // adds 7.2 and the other three raise it to 28.8.
                    if (AddSoilSpring(springs, node, n, area[k - 1] * settings.modulus, settings.tolerance)
                            == ssUnchanged
                        && !report.unchangedNodes.contains(node->name()))
                        report.unchangedNodes << node->name();
                }
            } else {
                report.skippedPlates << plate->name();
            }
            // Runs for skipped plates too, so the progress steps add up. Cancelling takes effect
            // between plates, not between the corners of one.
            if (IncrementProgressDialog(0, QString())) {
                report.cancelled = true;
                break;
            }
        }
    }
    KillProgressDialog(0);

    if (!report.unchangedNodes.isEmpty())
        MessageBox(nullptr,
                   QStringLiteral("The springs at these nodes were left as they were: they act opposite to the new "
                                  "soil springs, and combined with them their stiffness would not be above zero "
                                  "(or they are infinitely stiff).\n\n%1")
                       .arg(nameList(report.unchangedNodes)),
                   ToolSheetCaption(SoilSpringGenerator), MB_ICONEXCLAMATION);
    if (!report.supportedNodes.isEmpty())
        MessageBox(nullptr,
                   QStringLiteral("These nodes got no soil spring: their supports are fixed in the direction of the "
                                  "spring and already carry the plate there.\n\n%1")
                       .arg(nameList(report.supportedNodes)),
                   ToolSheetCaption(SoilSpringGenerator), MB_ICONEXCLAMATION);
    if (!report.skippedPlates.isEmpty())
        MessageBox(nullptr,
                   QStringLiteral("These plates got no soil springs: their corners lie on a line, or they are not "
                                  "numbered in order around the plate.\n\n%1")
                       .arg(nameList(report.skippedPlates)),
                   ToolSheetCaption(SoilSpringGenerator), MB_ICONEXCLAMATION);
    return report;
}

bool IsSoilSpringGeneratorEnabled()
{
    return ToolRuleAllows(SoilSpringGenerator);
}

// Tests the selection before building the sheet, because GenerateSoilSprings returns without a
// word when no plate is selected.
int RunSoilSpringGenerator()
{
    if (theModel.elements(eePlanar, EScope::Selected).size() < 1) {
        AfxMessageBox(QStringLiteral("Please select at least one plate element before using this tool."), MB_ICONSTOP);
        return 0;
    }
    UseToolResources();
    CSoilSpringDlg sheet(QApplication::activeWindow());
    SetToolSheetHeader(sheet, SoilSpringGenerator);
    sheet.DoModal();
    return 0;
}
