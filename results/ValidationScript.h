#pragma once
// Validation scripts: a plain text file beside a project that lists commands which analyse the
// project again and check what comes out. The validation run reads each script into a
// CValidationScript, executes its commands in file order and logs every failure text.
//
// A command is an IVC: it parses the tokens of its line once and executes once. Failure texts are
// returned, never thrown: an empty text is success. Texts go into an HTML log, so every name or
// token from the script or the project is HTML-escaped where a text quotes it (EscapeForLog);
// the only markup in them are the colour spans of the result checks.
//
// Command words (token 0, any letter case) are found by a substring test in this order:
// checkmodel, analyze, checkstatics, tossresults, unitycheck, valnode, valspring, valmember,
// valplate, valcable, eqnode, settolerance, compare, set; then the get words getnode, getspring,
// getmember, getplate, getcable. So "SetTolerance" is a SETTOLERANCE and "reanalyze2" an ANALYZE.
//
// Script variables (stored by the get checks and SET, read by COMPARE and SET) and the two
// tolerances live for the whole run; the runner clears them before each project.
#include "QMTCore/StringArrayEx.h"
#include "toolkit/core/TArray.h"

#include <QString>

#include <array>
#include <memory>

// The command ids.
enum ETValidationCommand : int {
    evcCheckModel = 0,
    evcAnalyze = 1,
    evcCheckStatics = 2,
    evcTossResults = 3,
    evcUnityCheck = 4,
    evcValNode = 5,
    evcValSpring = 6,
    evcValMember = 7,
    evcValPlate = 8,
    evcValCable = 9,
    evcEqNode = 10,
    evcSetTolerance = 11,
    evcCompare = 12,
    evcSet = 13,
    evcNone = 14
};

class IVC
{
public:
    virtual ~IVC() = default;
    // The command's description (the result checks describe their object, case and value).
    virtual QString Describe() const = 0;
    // Runs the command: empty on success, else the failure text.
    virtual QString Execute() = 0;
    // The expected-failure flag (false for commands that have none).
    virtual bool ExpectsFailure() const { return false; }
    virtual void SetExpectsFailure(bool) {}
    // Takes the command's arguments from the tokens of its line (token 0 is the command word):
    // empty on success, else the failure text.
    virtual QString Parse(const CStringArrayEx& tokens) = 0;
};

extern const char* const gValidationCommandWords[14];
extern const char* const gValidationGetWords[5];

// Script variables: entry i of the names belongs with value i; a name may be stored twice.
extern CStringArrayEx gValidationVariableNames;
extern CTArray<double> gValidationVariableValues;
// Appends a variable.
void AddValidationVariable(const QString& name, double value);
// Empties both arrays.
void ClearValidationVariables();

// Relative tolerance (0.01 is 1 %) and absolute tolerance (in the data library's units).
extern double gPercentTolerance;
extern double gHardTolerance;
// Sets them back to 0.01 and 0.004.
void ResetValidationTolerances();

// The id of a command word (evcNone when it names none); getFlag tells a get word.
int LookupValidationKeyword(const QString& word, bool& getFlag);
// A new command of the id (null above evcSet); the get flag reaches only the result checks 5 to 9.
std::unique_ptr<IVC> CreateValidationAction(int id, bool getFlag);

// Text quoted from a script or a project, made safe for the HTML log.
QString EscapeForLog(const QString& text);

class CValidationScript
{
public:
    static constexpr int kMaxCommands = 200;

    CValidationScript() = default;
    CValidationScript(const CValidationScript&) = delete;
    CValidationScript& operator=(const CValidationScript&) = delete;

    // Reads and parses the whole script: empty on success, else the failure text. Reading stops
    // at the first failing line; the commands before it stay.
    QString Read(const QString& path);
    // Parses one line and adds its command: empty on success, else the failure text.
    QString ParseLine(const CStringArrayEx& tokens);
    // Stores a command in the next slot; when all 200 are taken the command is dropped.
    void Add(std::unique_ptr<IVC> command);

    int actions() const { return m_count; }
    // Runs command index: its result, or a text for an index outside the commands.
    QString Execute(int index);
    IVC* action(int index) const { return index >= 0 && index < m_count ? m_slots[size_t(index)].get() : nullptr; }
    // Lines taken by the last Read, the failing one included (0 when it failed before the first).
    int linesRead() const { return m_linesRead; }
    // The number in the file (1-based) of the last line Read took; 0 when none.
    int lastLineNumber() const { return m_lastLineNumber; }

private:
    std::array<std::unique_ptr<IVC>, kMaxCommands> m_slots;
    int m_count = 0;
    int m_linesRead = 0;
    int m_lastLineNumber = 0;
};
