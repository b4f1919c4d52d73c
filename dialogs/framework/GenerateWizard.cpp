/*
 * Checks the chosen standard shape and then tells the user that its wizard is not available; no
 * model data is changed. Indexes 0 to 2 are built-in meshes with fixed titles, and those from 3 on
 * are shapes of the standard generator, whose title and layout must both be readable. The answer
 * is -1 when the index is refused and 2 after the closing message.
 */
#include "dialogs/framework/GenerateWizard.h"

#include "dialogs/model/StandardStructureGenerator.h"
#include "toolkit/core/MessageBox.h"

namespace {

constexpr int kHeading = 10000;
// Generator shapes are numbered from 1, so a shape index is lowered by 2: index 3 asks for shape 1
// and index 4 for shape 2.
constexpr int kFirstShape = 3;

} // namespace

int RunGenerateWizard(int index, QWidget*)
{
    // This one index ends without a message. It must be tested first, because it is above
    // kFirstShape and would otherwise be looked up as shape 9998.
    if (index == kHeading)
        return -1;
    const QString corrupt =
        QStringLiteral("Unable to generate the standard shape.  The parametric shape data file could be corrupt.");
    QString title;
    // The order of the tests matters: a negative index fails at once, indexes 0 to 2 skip the
    // generator, and only the rest are looked up. A successful lookup also fills title for the
    // closing message.
    if (index < 0 || (index >= kFirstShape && theStandardGenerator.umGetMeshTitle(index - 2, title) != meshSuccess)) {
        AfxMessageBox(corrupt, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    // A shape whose lines cannot be read goes no further; the message says where the fault is.
    CStandardStructureGenerator::Fault fault;
    // The title can be readable while the layout is not, so this is a second test. The fault found
    // here supplies the extra text below the general message.
    if (index >= kFirstShape && !theStandardGenerator.checkLayout(index - 2, fault)) {
        AfxMessageBox(corrupt + QStringLiteral("\n\n") + theStandardGenerator.faultText(fault),
                      MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    static const char* const kMeshes[] = {"Quadrilateral Mesh", "Circular Disk Mesh", "Cylindrical Mesh"};
    // Negative indexes were refused above, so the index lies within the three entries of kMeshes.
    // A generator shape keeps the title read earlier.
    if (index < kFirstShape)
        title = QString::fromLatin1(kMeshes[index]);
    AfxMessageBox(QStringLiteral("The Generate Standard Shapes wizard for \"%1\" is not part of this version of "
                                 "Brevant.  Nothing was generated.")
                      .arg(title),
                  MB_OK | MB_ICONINFORMATION);
    return 2;
}
