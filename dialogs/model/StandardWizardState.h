#pragma once
// What the pages of the "Generate Standard Shapes" wizard share with its entry function and with
// the pictures of the standard shapes: the shape being generated (or pictured), where and how it
// is placed, and the entries that are offered again at the next run of the program's session.
// The wizard holds it (TGenerateStandardPage::state(), dialogs/model/StandardWizardPages.h).
#include "QMTData/Coordinate.h"
#include "QMTData/Planar.h"
#include "dialogs/model/StandardStructureGenerator.h"

#include <array>
#include <optional>

struct CStandardWizardState
{
    // Fields of a dimension or mesh page; every letter of a shape has its field.
    static constexpr int kPageFields = 9;

    // The number the wizard runs for: 0 quadrilateral mesh, 1 disk mesh, 2 cylinder mesh, 3 and
    // above the file shape number - 2.
    int shapeNumber = 0;
    bool fileShape = false;
    int fileShapeIndex = 1;
    bool cylinder = false;
    bool running = false;
    // "Split Crossing Members/Plates (slow)" (kept).
    bool split = false;
    std::array<CCoordinate, 4> corners;
    CCoordinate origin;
    // The axis of a disk or cylinder and the axis a file shape turns about.
    CCoordinate rotationAxis{0, 0, 1};
    CCoordinate startAxis{1, 0, 0};
    // The properties of the plates to make (kept).
    CPlanar plateTemplate;
    // Whether the plate template was set in a plate step (else the controller's plate seed serves).
    bool plateTemplateSet = false;
    CStandardStructureGenerator::MeshParameterInfo parameters;
    CStandardStructureGenerator::MeshGradationInfo gradations;
    // A file shape's turn (radians); the interior angle of a disk or cylinder.
    double rotationAngle = 0;
    double originValues[3] = {0, 0, 0};
    // The last rotation axis (0 X, 1 Y, 2 Z) and angle of the Origin page (kept).
    int rotationChoice = 2;
    double rotationValue = 0;
    // The last entries of the dimension and mesh pages (kept), by position; none at a position the
    // user has not filled yet, where the shape's own proposal stands.
    std::array<std::optional<double>, kPageFields> parameterValues{};
    std::array<std::optional<int>, kPageFields> gradationValues{};
};
