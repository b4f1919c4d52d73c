#include "dialogs/entry/GenerateWizard.h"

#include "BVUser/Controller.h"
#include "QMTCore/SensibleDefault.h"
#include "QMTCore/Units.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/StandardMeshPages.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "dialogs/model/StandardWizardState.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"

#include <QPointer>

#include <array>
#include <optional>

namespace {

constexpr int kHeading = 10000;
constexpr int kFirstShape = 3;
constexpr int kOriginPage = 8;

// Puts the main window back where it was, and the unit edits' leading-minus correction on,
// however the wizard ends.
class CWizardRun
{
public:
    explicit CWizardRun(QWidget* window) : m_window(window), m_position(window ? window->pos() : QPoint())
    {
        TGenerateStandardPage::state().running = true;
        Units::suppressLeadingNegativeFix(true);
    }
    ~CWizardRun()
    {
        if (m_window) {
            m_window->move(m_position);
            m_window->show();
        }
        TGenerateStandardPage::state().running = false;
        Units::suppressLeadingNegativeFix(false);
    }
    CWizardRun(const CWizardRun&) = delete;
    CWizardRun& operator=(const CWizardRun&) = delete;

private:
    QPointer<QWidget> m_window;
    QPoint m_position;
};

// What a file shape proposes where the user has given nothing yet: its sample values (the
// samples file beside the shape file), lengths in the user's units. A metric user is offered the
// length in metres that a foot of 300 mm makes of it: a 20 ft bay is a 6 m bay, a 12 ft storey a
// 3.6 m storey. A letter without a sample proposes 10 ft (3 m), no angle or one element.
void propose(int shape, CStandardStructureGenerator::MeshParameterInfo& parameters,
             CStandardStructureGenerator::MeshGradationInfo& gradations)
{
    constexpr double kInchesPerMetre = 1.0 / 0.0254;
    std::array<bool, 2 * CStandardStructureGenerator::kMaxLetters> has{};
    theStandardGenerator.sampleValues(shape, parameters, gradations, has);
    for (int k = 0; k < parameters.count; ++k) {
        double& value = parameters.values[std::size_t(k)];
        if (theStandardGenerator.umAngleParameter(parameters.names[std::size_t(k)])) {
            if (!has[std::size_t(k)])
                value = 0.0;
            continue;
        }
        const double inches = has[std::size_t(k)] ? value : 120.0;
        value = SensibleDefault(unLength, inches, inches / 12.0 * 0.3 * kInchesPerMetre);
    }
    for (int k = 0; k < gradations.count; ++k)
        if (!has[std::size_t(CStandardStructureGenerator::kMaxLetters + k)])
            gradations.values[std::size_t(k)] = 1;
}

} // namespace

int RunGenerateWizard(int index, QWidget* parent)
{
    CStandardWizardState& s = TGenerateStandardPage::state();
    if (index == kHeading)
        return -1;
    const QString corrupt =
        QStringLiteral("Unable to generate the standard shape.  The parametric shape data file could be corrupt.");
    bool readable = index >= 0;
    CStandardStructureGenerator::MeshParameterInfo parameters;
    CStandardStructureGenerator::MeshGradationInfo gradations;
    if (index >= kFirstShape) {
        // A shape whose lines cannot be read goes no further; the message says where the fault is.
        CStandardStructureGenerator::Fault fault;
        if (theStandardGenerator.shapeLine(index - 2) >= 0 && !theStandardGenerator.checkLayout(index - 2, fault)) {
            AfxMessageBox(corrupt + QStringLiteral("\n\n") + theStandardGenerator.faultText(fault),
                          MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
        readable = theStandardGenerator.umGetParameterData(index - 2, parameters) == meshSuccess
            && theStandardGenerator.umGetGradationData(index - 2, gradations, parameters.count) == meshSuccess;
    }
    if (!readable) {
        AfxMessageBox(corrupt, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    s.shapeNumber = index;
    s.fileShape = index >= kFirstShape;
    if (s.fileShape) {
        s.fileShapeIndex = index - 2;
        propose(s.fileShapeIndex, parameters, gradations);
        s.parameters = parameters;
        s.gradations = gradations;
        // What the user gave last at a position stands there again.
        for (int k = 0; k < parameters.count && k < CStandardWizardState::kPageFields; ++k)
            if (const std::optional<double>& kept = s.parameterValues[std::size_t(k)])
                s.parameters.values[std::size_t(k)] = *kept;
        for (int k = 0; k < gradations.count && k < CStandardWizardState::kPageFields; ++k)
            if (const std::optional<int>& kept = s.gradationValues[std::size_t(k)])
                s.gradations.values[std::size_t(k)] = *kept;
    } else if (index > 0) {
        s.cylinder = index == 2;
    }
    s.origin = CCoordinate(0, 0, 0);

    QWidget* window = dynamic_cast<QWidget*>(AfxGetMainWnd());
    CWizardRun run(window);
    UseDialogResources();
    TPropertySheet sheet(QStringLiteral("Generate Standard Shapes"), parent ? parent : window,
                         index == 0 ? 0 : kOriginPage, 0);
    TGenerateQuadrilateralPage shape;
    TGenerateQuadrilateralNodePage meshNodes;
    TGenerateQuadrilateralRectPage meshGeometry;
    TGenerateQuadrilateralNMPage mesh;
    TGenerateDiskPage disk;
    TGenerateCylinderPage cylinder;
    TGenerateRotationAxisPage rotationAxis;
    TGenerateStartAxisPage startAxis;
    TGenerateOriginPage origin;
    TGenerateGeneralParameterPage dimensions;
    TGenerateGeneralGradationPage gradationPage;
    for (CPropertyPage* page :
         std::initializer_list<CPropertyPage*>{&shape, &meshNodes, &meshGeometry, &mesh, &disk, &cylinder,
                                               &rotationAxis, &startAxis, &origin, &dimensions, &gradationPage})
        sheet.AddPage(page);
    sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP;
    return int(sheet.DoModal());
}
