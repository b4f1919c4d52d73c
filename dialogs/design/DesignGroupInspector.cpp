/*
 * Picks the inspector class for the selected design groups and holds small helpers for their
 * bracing rows. The first selected group alone decides the class; the Load shared by the module
 * inspectors then leaves out selected groups of another kind. The list functions turn bracing
 * fractions into text and back.
 */
#include "dialogs/design/DesignGroupInspector.h"

#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/GroupManager.h"
#include "dialogs/design/AluminumInspector.h"
#include "dialogs/design/CFSInspector.h"
#include "dialogs/design/ConcreteInspector.h"
#include "dialogs/design/GenericInspector.h"
#include "dialogs/design/SteelInspector.h"
#include "dialogs/design/WoodInspector.h"

#include <QStringList>

CInspector* CreateDesignGroupInspector()
{
    if (theGroupManager.groups(true) < 1)
        return nullptr;
    const CDesignGroup* first = theGroupManager.group(1, true);
    if (!first)
        return nullptr;
    switch (first->designType()) {
    case ecvConcreteBeam:
    case ecvConcreteColumn:
        return new CConcreteInspector();
    case ecvGeneric:
        return new CGenericInspector();
    case ecvColdFormed:
        return new CCFSInspector();
    case ecvWood:
        return new CWoodInspector();
    case ecvSteel:
    case ecvSteelEarlier:
        return new CSteelInspector();
    case ecvAluminum:
        return new CAluminumInspector();
    default:
        // The wall and slab design works on design meshes; other values are no design type.
        return nullptr;
    }
}

QString FormatDoubleList(const std::vector<double>& values)
{
    QStringList pieces;
    // %lg writes six significant digits, so 1/3 becomes 0.333333 and reading the text back gives
    // that rounded value.
    for (double v : values)
        pieces << QString::asprintf("%lg", v);
    return pieces.join(QStringLiteral(", "));
}

void ParseDoubleList(std::vector<double>& values, const QString& text)
{
    values.clear();
    if (text.trimmed().isEmpty())
        return;
    // Empty pieces count: "0.25,,0.75" gives 0.25, 0 and 0.75. Only a wholly blank text gives an
    // empty list, which the fractions row refuses.
    for (const QString& piece : text.split(QLatin1Char(','))) {
        bool ok = false;
        const double v = piece.trimmed().toDouble(&ok);
        values.push_back(ok ? v : 0.0);
    }
}

int BraceRowBase(int location)
{
    // Location 1 gives 15, so its brace type is row 16, its length 17 and its fractions 18.
    return location >= 0 && location <= 2 ? 12 + 3 * location : -1;
}

int WoodBraceRowBase(int location)
{
    return location >= 0 && location <= 2 ? 10 + 3 * location : -1;
}
