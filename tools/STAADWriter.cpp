/*
 * Turns the open project into STAAD input text and saves it under a given path. The writer
 * collects the text as a list of lines, block by block: joints and supports, members, plates,
 * materials and constants, load cases, combinations. The order matters: the member and plate
 * counts are taken before any block that numbers plates, and the load cases are written before the
 * combinations, which may name only cases that were written. Only when the text is complete does
 * it go to the file in one piece. Loads the format cannot take are left out, with a message box to
 * the user.
 */
#include "tools/STAADWriter.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/SafeFile.h"
#include "QMTData/DataLibrary.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "toolkit/core/MessageBox.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <set>

namespace {

// The code of a single direction (ETDirection 1, 2, 4, 8, 16, 32); empty for anything else.
QString directionCode(int direction)
{
    switch (direction) {
    case edX:
        return QStringLiteral("FX");
    case edY:
        return QStringLiteral("FY");
    case edZ:
        return QStringLiteral("FZ");
    // Rotations become moment codes. The same six codes serve as released directions in SUPPORTS
    // and as load directions in JOINT LOAD.
    case edRX:
        return QStringLiteral("MX");
    case edRY:
        return QStringLiteral("MY");
    case edRZ:
        return QStringLiteral("MZ");
    default:
        return QString();
    }
}

// The STAAD input text of the open project, built line by line.
class CSTAADWriter
{
public:
    // Lines end in CR LF, the last one too; join only puts the separator between lines, so the
    // final one is added here.
    QString text() const { return m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

    // Writes the whole file in its block order. It fills m_lines, m_members, m_plates and
    // m_writtenCases without clearing them first, so it is meant to run once per writer, before
    // text().
    void writeProject()
    {
        comment(theProject.title());
        if (!theProject.billing().isEmpty())
            comment(theProject.billing());
        // Both truss types share the word TRUSS; a structure type that is neither a truss nor a
        // plane frame is written as SPACE.
        const int type = theStructure.type;
        // The project's title follows the structure type, where a reader takes it back.
        line(QStringLiteral("STAAD %1 %2")
                 .arg(type == esPlaneTruss || type == esSpaceTruss ? QStringLiteral("TRUSS")
                          : type == esPlaneFrame                   ? QStringLiteral("PLANE")
                                                                   : QStringLiteral("SPACE"),
                      plain(theProject.title()).trimmed()));
        // Applies to all numbers that follow. Values go out as the project holds them, with no
        // conversion except for beta angles, which are turned into degrees.
        line(QStringLiteral("UNIT INCH KIP"));
        const QString dashes(43, QLatin1Char('-'));
        comment(dashes);
        comment(isBatchMode() ? QStringLiteral("This file was written by QMT BVBatch")
                              : QStringLiteral("This file was written by QMT Brevant"));
        comment(QStringLiteral("(It may require editing to work properly!)"));
        comment(dashes);

        // Both counts cover the whole model, not just a part of it. They must be set before the
        // first call of plateNumber(), which builds on them, and they decide which of the blocks
        // below are written.
        m_members = theModel.elements(eeMember, EScope::All).size();
        m_plates = theModel.elements(eePlanar, EScope::All).size();
        if (theModel.nodes(EScope::All).size() > 0) {
            writeJoints();
            writeSupports();
        }
        if (theModel.elements(eeSpring, EScope::All).size() > 0) {
            comment(QStringLiteral("Spring Supports are not exported in Kitwell"));
            line(QString());
        }
        if (m_members > 0)
            writeMembers();
        if (m_plates > 0)
            writePlates();
        if (m_members > 0 || m_plates > 0)
            writeMaterialsAndConstants();
        if (theProject.loadCases(lcService) > 0)
            writeLoading();
        if (theProject.loadCases(lcFactored) > 0 || theProject.loadCases(lcFactoredSource) > 0)
            writeCombinations();
        line(QStringLiteral("FINISH"));
        line(QString());
    }

private:
    void line(const QString& text) { m_lines << text; }
    // Passes through plain() because a line break in a title or billing text would otherwise end
    // the comment, and the rest would stand in the file as a command.
    void comment(const QString& text) { line(QStringLiteral("* ") + plain(text)); }
    // The comment that closes a block, and the empty line after it.
    void endBlock(const QString& text)
    {
        comment(text);
        line(QString());
    }

    // A text of the project on one line: line breaks and other control characters become blanks.
    static QString plain(QString text)
    {
        for (QChar& c : text)
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char(' ');
        return text;
    }
    // A name the format reads as one word: runs of blanks become an underscore.
    static QString word(const QString& name)
    {
        // Trimming comes first, so blanks at the ends do not turn into underscores: " My  Alloy "
        // becomes "My_Alloy". A name of nothing but blanks becomes UNNAMED, since an empty word
        // would shift the words after it on the line.
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        QString w = name.trimmed().replace(blanks, QStringLiteral("_"));
        return w.isEmpty() ? QStringLiteral("UNNAMED") : w;
    }
    // A real with up to six significant digits, the shorter of fixed and exponential notation.
    static QString real(double value)
    {
        // Negative zero compares equal to zero, so this assignment replaces it with the positive
        // one; "%g" would print the sign.
        if (value == 0.0)
            value = 0.0; // no "-0"
        char buffer[32];
        // For example 0.5 gives "0.5", 1234567 gives "1.23457e+06" and 0.00001234 gives
        // "1.234e-05".
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return QString::fromLatin1(buffer);
    }
    // A distance along a member in the same form, never past the member's end: a full length of
    // 279.88569 written as 279.886 would put the load beyond the end node, so a value that would
    // round up past the end is rounded down instead.
    static QString along(double value, double length)
    {
        QString text = real(value);
        // Only a value that lies on the member and whose rounded text lies past the end is
        // corrected. An offset already beyond the length is written as it is, and zero never
        // reaches the logarithm below.
        if (value > 0.0 && value <= length && text.toDouble() > length) {
            // The scale keeps six significant digits. For 279.88569 the logarithm's floor is 2, so
            // the scale is 10^3; 279885.69 is cut to 279885 and the text becomes 279.885, just
            // inside the member.
            const double scale = std::pow(10.0, 5 - int(std::floor(std::log10(value))));
            text = real(std::floor(value * scale) / scale);
        }
        return text;
    }
    static QString num(int value) { return QString::number(value); }

    static int nodeNumber(const CNode* node) { return theModel.index(node); }
    // Members and plates share one range of element numbers in the file, so plates are numbered
    // after the members. With 10 members and 4 plates, plate index 2 becomes 12; a negative index
    // goes behind all plates, so -1 becomes 10 + 4 + 1 = 15. Every block that names a plate must
    // use this number.
    int plateNumber(const CElement* plate) const
    {
        const int index = theModel.index(plate);
        return m_members + (index >= 0 ? index : m_plates - index);
    }

    void writeJoints()
    {
        line(QStringLiteral("JOINT COORDINATES"));
        for (const CNode* node : theModel.nodes(EScope::All)) {
            QString text = num(nodeNumber(node));
            const double xyz[3] = {node->x(), node->y(), node->z()};
            // Only the coordinates the structure type uses are written, in the order x, y, z, so
            // the number of values on a line depends on the type.
            for (int c = 0; c < 3; ++c)
                if (theStructure.usesCoordinate(c))
                    text += QLatin1Char(' ') + real(xyz[c]);
            line(text);
        }
        endBlock(QStringLiteral("End Joint Coordinates"));
    }

    void writeSupports()
    {
        bool any = false;
        for (const CNode* node : theModel.nodes(EScope::All)) {
            // A node free in every direction is no support. The SUPPORTS header waits for the
            // first node that passes this test, so a model without supports gets neither header
            // nor closing comment.
            if (node->isFree(edAll))
                continue;
            if (!any)
                line(QStringLiteral("SUPPORTS"));
            any = true;
            QString text = num(nodeNumber(node)) + QStringLiteral(" FIXED ");
            // The line starts from a fully fixed node and then names what is released. In a
            // structure that moves in all six directions, node 3 held only against translation
            // becomes "3 FIXED BUT MX MY MZ".
            if (!node->isFixed(edAll)) {
                QString released;
                for (int d = 0; d < 6; ++d) {
                    const int dir = IntToETDir(d);
                    // Directions the structure type does not move in are skipped even when the
                    // node is free in them, as they say nothing about the support.
                    if (theStructure.canNodesDisplace(dir) && node->isFree(dir))
                        released += QLatin1Char(' ') + directionCode(dir);
                }
                // A node fixed in every direction the structure moves in is fixed: "BUT" with
                // nothing after it is not a support.
                if (!released.isEmpty())
                    text += QStringLiteral("BUT") + released;
            }
            line(text);
        }
        if (any)
            endBlock(QStringLiteral("End Joint Supports"));
    }

    void writeMembers()
    {
        line(QStringLiteral("MEMBER INCIDENCES"));
        for (int i = 1; i <= m_members; ++i) {
            // The loop runs over positions, but the number written is theModel.index() of the
            // member. Properties, materials, beta angles and loads use the same index, which is
            // what ties their lines to this incidence.
            const CElement* member = theModel.element(eeMember, i, EScope::All);
            line(QStringLiteral("%1 %2 %3")
                     .arg(num(theModel.index(member)), num(nodeNumber(member->node(1))),
                          num(nodeNumber(member->node(2)))));
        }
        endBlock(QStringLiteral("End Member Incidences"));

        line(QStringLiteral("MEMBER PROPERTIES AMERICAN"));
        for (int i = 1; i <= m_members; ++i) {
            const auto* member = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::All));
            // Only the member's first property is read, here and for the beta angle; it stands for
            // the whole length.
            const CProperty& p = member->property(1);
            // Any property type other than the three database types is written by its numbers:
            // area first, then the three moments of inertia for X, Y and Z.
            QString text = num(theModel.index(member)) + QLatin1Char(' ');
            // Database shapes go by their table name, so a reader finds them in its own tables.
            if (p.type() == eptDatabase || p.type() == eptDatabaseComposite || p.type() == eptSTAADDatabase)
                text += QStringLiteral("TABLE ST ") + word(p.name());
            else
                text += QStringLiteral("PRISMATIC AX %1 IX %2 IY %3 IZ %4 ")
                            .arg(real(p.area(0)), real(p.momentOfInertia(0)), real(p.momentOfInertia(1)),
                                 real(p.momentOfInertia(2)));
            line(text);
        }
        endBlock(QStringLiteral("End Member Properties"));
    }

    void writePlates()
    {
        line(QStringLiteral("ELEMENT INCIDENCES"));
        for (int i = 1; i <= m_plates; ++i) {
            const CElement* plate = theModel.element(eePlanar, i, EScope::All);
            QString text = num(plateNumber(plate));
            // A missing node is left out, so a plate without a fourth node is written with three
            // numbers.
            for (int n = 1; n <= 4; ++n)
                if (const CNode* node = plate->node(n))
                    text += QLatin1Char(' ') + num(nodeNumber(node));
            line(text);
        }
        endBlock(QStringLiteral("End Element Incidences"));

        line(QStringLiteral("ELEMENT PROPERTIES"));
        for (int i = 1; i <= m_plates; ++i) {
            const auto* plate = static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::All));
            line(QStringLiteral("%1 THICKNESS %2 ").arg(num(plateNumber(plate)), real(plate->thickness())));
        }
        endBlock(QStringLiteral("End Element Properties"));
    }

    // The library materials go by their STAAD names; every other material is defined by name.
    static QString libraryName(const CMaterial& m)
    {
        // An empty answer means the material is not one of the three named here. The callers rely
        // on that: the material then needs a definition of its own and is referred to by word() of
        // its name.
        switch (m.guessLegacyType()) {
        case -4:
            return QStringLiteral("CONCRETE");
        case -3:
            return QStringLiteral("ALUMINUM");
        case -1:
            return QStringLiteral("STEEL");
        default:
            return QString();
        }
    }

    void writeMaterialsAndConstants()
    {
        // Defined materials, each name once (names compare as the format does, without case).
        std::set<QString> defined;
        // Goes through the members' materials and defines each one that has no library name,
        // before the CONSTANTS block below refers to it.
        for (int i = 1; i <= m_members; ++i) {
            const CMaterial& m = theModel.element(eeMember, i, EScope::All)->material();
            if (!libraryName(m).isEmpty())
                continue;
            const QString name = word(m.name());
            // The key is the upper-case word, so "Alloy A" and "ALLOY_A" count as one name. The
            // first member that brings the name supplies the constants written for it.
            if (!defined.insert(name.toUpper()).second)
                continue;
            // The size is 1 only right after the first new name went in, because repeated names
            // have left the loop above. The header therefore appears once, and not at all when
            // every material is a library one.
            if (defined.size() == 1) {
                comment(QStringLiteral("Start Defined Materials"));
                line(QStringLiteral("DEFINE MATERIAL"));
            }
            line(QStringLiteral("ISOTROPIC ") + name);
            line(QStringLiteral("E ") + real(m.modulusOfElasticity()));
            line(QStringLiteral("POISSON ") + real(m.poissonRatio()));
            line(QStringLiteral("DENSITY ") + real(m.weightDensity()));
            line(QStringLiteral("ALPHA ") + real(m.thermalCoefficient()));
            line(QString());
        }
        if (!defined.empty()) {
            line(QStringLiteral("END MATERIAL"));
            endBlock(QStringLiteral("End Defined Materials"));
        }

        for (int i = 1; i <= m_members; ++i) {
            const CElement* member = theModel.element(eeMember, i, EScope::All);
            if (i == 1) {
                comment(QStringLiteral("Start Member Materials"));
                line(QStringLiteral("CONSTANTS"));
            }
            // Must arrive at the same name as the definitions above: the library name if there is
            // one, else word() of the material's own name.
            QString name = libraryName(member->material());
            if (name.isEmpty())
                name = word(member->material().name());
            line(QStringLiteral("MATERIAL %1 MEMBER %2").arg(name, num(theModel.index(member))));
        }
        if (m_members > 0)
            endBlock(QStringLiteral("End Member Materials"));

        bool anyBeta = false;
        for (int i = 1; i <= m_members; ++i) {
            const auto* member = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::All));
            const double beta = member->property(1).beta();
            // Members without a rotation get no line. The block's header waits for the first angle
            // that is not zero.
            if (zero(beta))
                continue;
            if (!anyBeta) {
                comment(QStringLiteral("Start Member Beta Angles"));
                line(QString());
                line(QStringLiteral("CONSTANTS"));
            }
            anyBeta = true;
            // The property holds the angle in radians and the file gets degrees: pi/2 is written
            // as 90.
            line(QStringLiteral("BETA %1 MEMBER %2").arg(real(beta * RAD2DEG), num(theModel.index(member))));
        }
        if (anyBeta)
            endBlock(QStringLiteral("End Member Beta Angles"));
    }

    void writeLoading()
    {
        comment(QStringLiteral("Start Service Load Cases"));
        for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
            const auto* lc = static_cast<const CServiceCase*>(theProject.loadCase(lcService, i));
            // A case with neither loads nor self weight gets no LOADING block. The others keep
            // their project index, so the numbers may have gaps: if case 2 of 3 is empty, the file
            // holds LOADING 1 and LOADING 3.
            if (lc->loads(false) <= 0 && lc->selfWeight() == swNone)
                continue;
            // Noted for writeCombination(), which names only cases found in this set.
            m_writtenCases.insert(lc);
            // Both texts go into one arg() call, which fills the markers in a single pass; a case
            // name that itself contains "%1" stays as it is.
            line(QStringLiteral("LOADING %1 %2").arg(num(theProject.index(lc)), plain(lc->name())));
            if (lc->selfWeight() != swNone)
                for (int axis = 0; axis < 3; ++axis) {
                    // The factor the analysis applies: the case's own factors, or -1 along the
                    // vertical axis for a case whose weight acts straight down.
                    const double factor = lc->selfWeightFactor(axis);
                    // One line per axis that carries weight, so a case with weight along two axes
                    // gets two SELFWEIGHT lines.
                    if (!zero(factor))
                        line(QStringLiteral("SELFWEIGHT %1 %2").arg(QLatin1String(AxisName[axis]), real(factor)));
                }
            if (lc->nodalLoads(false) > 0)
                writeJointLoads(*lc);
            if (lc->elementLoads(eeMember, false) > 0)
                writeMemberLoads(*lc);
            if (lc->elementLoads(eePlanar, false) > 0)
                writePlateLoads(*lc);
            line(QString());
        }
        endBlock(QStringLiteral("End Service Load Cases"));
    }

    static void warn(const char* text) { AfxMessageBox(QString::fromLatin1(text), MB_OK | MB_ICONEXCLAMATION); }

    void writeJointLoads(const CServiceCase& lc)
    {
        // Local to the call, so the user sees the message at most once per load case, however many
        // settlements the case holds. The member and plate loads below work the same way.
        bool warned = false;
        for (int i = 1; i <= lc.nodalLoads(false); ++i) {
            const CNodalLoad* load = lc.nodalLoad(i, false);
            if (load->type() == nlSettlement) {
                if (!warned)
                    warn("Warning: at least one Nodal 'settlement' load cannot be exported to the STAAD format");
                warned = true;
                continue;
            }
            const CNode* node = load->node();
            if (!node)
                continue;
            // Each load gets its own JOINT LOAD header, unlike member and plate loads, which share
            // one header per case.
            line(QStringLiteral("JOINT LOAD"));
            line(QStringLiteral("%1 %2 %3 ")
                     .arg(num(nodeNumber(node)), directionCode(load->direction()), real(load->magnitude(0))));
        }
        endBlock(QStringLiteral("End Joint Loads"));
    }

    void writeMemberLoads(const CServiceCase& lc)
    {
        bool warned = false;
        bool any = false;
        for (int i = 1; i <= lc.elementLoads(eeMember, false); ++i) {
            const auto* load = static_cast<const CMemberLoad*>(lc.elementLoad(eeMember, i, false));
            const CMember* member = load->member();
            if (!member)
                continue;
            const double length = member->length();
            const int dir = load->direction();
            const bool moment = isRotation(dir);
            const int type = load->type();
            // Point, uniform, wind and ice loads can be written as forces or moments, but a linear
            // load only as a force, since TRAP has no moment form here. Everything else is passed
            // over after the warning.
            if (type != mlPoint && type != mlUniform && type != mlWind && type != mlIce
                && (type != mlLinear || moment)) {
                if (!warned)
                    warn("Warning: at least one member load cannot be exported to the STAAD format (probably a "
                         "thermal load!)");
                warned = true;
                continue;
            }
            // Prefix for the load's reference: P for projected length, which takes precedence over
            // G for global, and none for the member's own axes. Together with the axis letter, a
            // global load along Y becomes "GY".
            QString direction = load->onProjectedLength() ? QStringLiteral("P")
                : load->isGlobal()                        ? QStringLiteral("G")
                                                          : QString();
            direction += dir == edX || dir == edRX ? QLatin1Char('X')
                : dir == edY || dir == edRY        ? QLatin1Char('Y')
                                                   : QLatin1Char('Z');
            QString text = num(theModel.index(member)) + QLatin1Char(' ');
            // A point load has one magnitude and one offset. A force of -2 in global Y at 60 on
            // member 7 gives "7 CON GY -2 60".
            if (type == mlPoint) {
                text += (moment ? QStringLiteral("CMOM ") : QStringLiteral("CON ")) + direction + QLatin1Char(' ')
                    + real(load->magnitude(0)) + QLatin1Char(' ') + along(load->offset(0), length) + QLatin1Char(' ');
            } else {
                // Distributed loads give their magnitudes first and then start and end. A linear
                // load has two magnitudes; uniform, wind and ice loads are written alike, with the
                // first magnitude only.
                if (type == mlLinear)
                    text += QStringLiteral("TRAP ") + direction + QLatin1Char(' ') + real(load->magnitude(0))
                        + QLatin1Char(' ') + real(load->magnitude(1)) + QLatin1Char(' ');
                else
                    text += (moment ? QStringLiteral("UMOM ") : QStringLiteral("UNI ")) + direction + QLatin1Char(' ')
                        + real(load->magnitude(0)) + QLatin1Char(' ');
                // A full-length load takes its end from the member, not from its offsets. With
                // length 120, a uniform -0.5 in global Y on member 7 gives "7 UNI GY -0.5 0 120".
                if (load->fullLength())
                    text += QStringLiteral("0 ") + along(length, length) + QLatin1Char(' ');
                else
                    text += along(load->offset(0), length) + QLatin1Char(' ') + along(load->offset(1), length)
                        + QLatin1Char(' ');
            }
            // Written only once a load has passed all the tests above, so a case whose loads are
            // all passed over gets no empty MEMBER LOAD block.
            if (!any)
                line(QStringLiteral("MEMBER LOAD"));
            any = true;
            line(text);
        }
        endBlock(QStringLiteral("End Member Loads"));
    }

    void writePlateLoads(const CServiceCase& lc)
    {
        bool warned = false;
        bool any = false;
        for (int i = 1; i <= lc.elementLoads(eePlanar, false); ++i) {
            const auto* load = static_cast<const CPlanarLoad*>(lc.elementLoad(eePlanar, i, false));
            if (load->type() == plTempChange || load->type() == plTempGradient) {
                if (!warned)
                    warn("Warning: at least one plate 'thermal' load cannot be exported to the STAAD format");
                warned = true;
                continue;
            }
            const CPlanar* plate = load->planar();
            if (!plate)
                continue;
            QString text = num(plateNumber(plate)) + QLatin1Char(' ');
            // A varying pressure is written along one axis only. If magnitudes 0 and 1 differ, it
            // varies along X and these two are the end values; otherwise magnitudes 0 and 2 are
            // taken along Y. Magnitudes 1, 4 at positions 0, 1 give "TRAP X 1 4"; magnitudes 1, 1,
            // 4 at positions 0 to 2 give "TRAP Y 1 4".
            if (load->isUniform())
                text += QStringLiteral("PRESSURE ") + real(load->magnitude(0)) + QLatin1Char(' ');
            else if (!equal(load->magnitude(0), load->magnitude(1)))
                text += QStringLiteral("TRAP X %1 %2 ").arg(real(load->magnitude(0)), real(load->magnitude(1)));
            else
                text += QStringLiteral("TRAP Y %1 %2 ").arg(real(load->magnitude(0)), real(load->magnitude(2)));
            if (!any)
                line(QStringLiteral("ELEMENT LOAD"));
            any = true;
            line(text);
        }
        endBlock(QStringLiteral("End Element Load"));
    }

    // One combination: its number and name, then each contributing case that has a LOADING block
    // with its factor. A case without one carries nothing, and the file may not name it.
    template <class Factor>
    void writeCombination(const CDependentCase& combination, int number, Factor factorOf)
    {
        QString factors;
        for (int i = 1; i <= combination.contributingCases(); ++i) {
            // A contributing case that is not a service case yields null here and is left out, as
            // is a service case that got no LOADING block. Cases are matched by address, so they
            // must be the project's own objects.
            const auto* lc = dynamic_cast<const CServiceCase*>(combination.contributingCase(i));
            // Pairs of case number and factor, all on one line: cases 1 and 2 with factors 1.2 and
            // 1.6 give "1 1.2 2 1.6".
            if (lc && m_writtenCases.count(lc))
                factors += QStringLiteral("%1 %2 ").arg(num(theProject.index(lc)), real(factorOf(*lc)));
        }
        // Without a single usable case there is no header either; the combination's number then
        // simply does not occur in the file.
        if (factors.isEmpty())
            return;
        line(QStringLiteral("LOAD COMBINATION %1 %2").arg(num(number), plain(combination.name())));
        line(factors);
    }

    void writeCombinations()
    {
        const int services = theProject.loadCases(lcService);
        // Combinations are left out altogether unless at least two service cases hold something.
        int nonEmpty = 0;
        for (int i = 1; i <= services; ++i)
            if (!static_cast<const CServiceCase*>(theProject.loadCase(lcService, i))->isEmpty())
                ++nonEmpty;
        if (nonEmpty < 2)
            return;
        const int factored = theProject.loadCases(lcFactored);
        comment(QStringLiteral("Start Load Combinations"));
        for (int i = 1; i <= factored; ++i) {
            const auto* combination = static_cast<const CFactoredCase*>(theProject.loadCase(lcFactored, i));
            // Combination numbers continue after the service cases so that they cannot meet a
            // LOADING number. With 3 service and 5 factored cases, factored case 2 becomes 5 and
            // factored source case 1 becomes 1 + 3 + 5 = 9. The offsets count all cases, including
            // those not written.
            writeCombination(*combination, theProject.index(combination) + services,
                             [combination](const CServiceCase& lc) { return combination->factor(&lc, true); });
        }
        for (int i = 1; i <= theProject.loadCases(lcFactoredSource); ++i) {
            const auto* combination = static_cast<const CFactoredSourceCase*>(theProject.loadCase(lcFactoredSource, i));
            writeCombination(
                *combination, theProject.index(combination) + services + factored,
                [combination](const CServiceCase& lc) { return combination->factor(lc.loadSource(), true, true); });
        }
        endBlock(QStringLiteral("End Load Combinations"));
    }

    QStringList m_lines;
    int m_members = 0;
    int m_plates = 0;
    // Filled by writeLoading() and read by writeCombination(). The pointers are not owned; the
    // project must keep its load cases while the writer works.
    std::set<const CServiceCase*> m_writtenCases;
};

} // namespace

// Answers a null string on success, else the file's error text. The file is opened before the text
// is built, so a path that cannot be opened returns before any warning about passed-over loads
// comes up.
QString writeSTAAD(const QString& path)
{
    CSafeFile file(path);
    if (!file.open())
        return file.errorString();
    CSTAADWriter writer;
    writer.writeProject();
    const QByteArray bytes = writer.text().toUtf8();
    // The size is that of the UTF-8 bytes, which can exceed the number of characters. The commit
    // follows only a successful write, and a failure of either step returns the error.
    if (!file.writeAt(0, bytes.constData(), bytes.size()) || !file.commit(bytes.size()))
        return file.errorString();
    return QString();
}
