#pragma once
// The result checks of a validation script: they read one result of one object in one result
// case of the open project. A val command compares it with its expected value under the script's
// tolerances; a get command stores it as a script variable; EQNODE checks that two nodes have the
// same result.
//
//   VALNODE   node case direction value          GETNODE   ... name
//   VALSPRING spring case direction value        GETSPRING ... name
//   VALMEMBER member word value                  the member's design unity value
//   VALMEMBER member word valuename value        a named value of its worst design check
//   VALMEMBER member case direction offset value offset start, end, min or max
//   VALPLATE  plate word value | plate word valuename value
//   VALPLATE  plate case direction location plane value
//   VALCABLE  cable case direction value         fx: the cable's largest force
//   EQNODE    node case direction node2
//
// Comparing: with |expected| of 1 or more the relative error counts against gPercentTolerance,
// otherwise the absolute error against gHardTolerance. A failure is marked orange, or red when
// the error is above five times the tolerance. An actual value that is not a number always fails
// in red.
#include "results/ValidationScript.h"

class CData;
class CResult;
class CResultCase;

extern const char* const gValidationDirections[46];
extern const char* const gMemberOffsets[4];
extern const char* const gPlateLocations[5];
extern const char* const gPlatePlanes[3];

class CValidateBase : public IVC
{
public:
    CValidateBase(int id, bool getFlag) : m_id(id), m_get(getFlag) {}

    // "GET" for a get command, else "VAL".
    QString CommandPrefix() const { return m_get ? QStringLiteral("GET") : QStringLiteral("VAL"); }
    // The parse the checks share: the token count, object and case names, the direction (when
    // wanted) and the expected value or variable name (the last token; unless noValue).
    QString ParseCommon(int id, const CStringArrayEx& tokens, int items, bool wantDirection, bool noValue = false);
    // The result case of the case name (exact match); null when none.
    CResultCase* FindResultCase() const;
    // The result of the object in the result case: empty when found, else the failure text
    // naming the command as the prefix followed by kind (NODE, SPRING, ...).
    QString FindResult(const CData* object, const char* kind, const CResult*& result) const;
    // Compares (or stores) the actual value: empty when it passes.
    QString CheckValue(double actual);

    const QString& objectName() const { return m_object; }
    const QString& caseName() const { return m_case; }
    int direction() const { return m_direction; }
    bool isForce() const { return m_force; }
    double expected() const { return m_expected; }
    bool isGet() const { return m_get; }
    const QString& variableName() const { return m_variable; }

protected:
    // The direction word (empty while none is set), escaped names for the texts.
    QString directionWord() const;
    QString object() const { return EscapeForLog(m_object); }
    QString resultCase() const { return EscapeForLog(m_case); }
    // A node's displacement (directions 1 to 6) or reaction (7 to 12).
    static double nodeValue(const CResult& result, int direction);

    int m_id;
    QString m_object;
    QString m_case;
    int m_direction = -1;
    bool m_force = false;
    double m_expected = 0.0;
    bool m_get = false;
    QString m_variable;
};

class CValidateNodeResult : public CValidateBase
{
public:
    explicit CValidateNodeResult(bool getFlag) : CValidateBase(evcValNode, getFlag) {}
    QString Describe() const override;
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;
};

class CValidateSpringResult : public CValidateBase
{
public:
    explicit CValidateSpringResult(bool getFlag) : CValidateBase(evcValSpring, getFlag) {}
    QString Describe() const override;
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;
};

class CValidateMemberResult : public CValidateBase
{
public:
    explicit CValidateMemberResult(bool getFlag) : CValidateBase(evcValMember, getFlag) {}
    QString Describe() const override;
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;
    int offset() const { return m_offset; }
    const QString& unityValueName() const { return m_unityName; }

private:
    int m_offset = 3;
    QString m_unityName;
};

class CValidatePlateResult : public CValidateBase
{
public:
    explicit CValidatePlateResult(bool getFlag) : CValidateBase(evcValPlate, getFlag) {}
    QString Describe() const override;
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;
    int location() const { return m_location; }
    int plane() const { return m_plane; }
    const QString& unityValueName() const { return m_unityName; }

private:
    int m_location = 0;
    int m_plane = 0;
    QString m_unityName;
};

class CValidateCableResult : public CValidateBase
{
public:
    explicit CValidateCableResult(bool getFlag) : CValidateBase(evcValCable, getFlag) {}
    QString Describe() const override;
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;
};

class CEquateNodeResults : public CValidateBase
{
public:
    CEquateNodeResults() : CValidateBase(evcEqNode, false) {}
    QString Describe() const override;
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;
    const QString& secondNode() const { return m_second; }

private:
    QString m_second;
};
