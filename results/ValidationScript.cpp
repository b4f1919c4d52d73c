/*
 * Turns the lines of a script into command objects and runs them by index. Read splits the file
 * into token lines and hands each to ParseLine, which looks up the first token, has
 * CreateValidationAction make the matching object, lets that object parse its own arguments and
 * stores it for Execute. The variables and tolerances are globals, so they outlast a script until
 * ClearValidationVariables and ResetValidationTolerances are called.
 */
#include "results/ValidationScript.h"

#include "QMTCore/SimpleTextFile.h"
#include "results/ValidationActions.h"
#include "results/ValidationChecks.h"

// The position of a word is its command id, so the order must match ETValidationCommand. SET has
// to stay behind SETTOLERANCE: "settolerance" contains "set" and would otherwise be taken for it.
const char* const gValidationCommandWords[14] = {
    "checkmodel", "analyze",  "checkstatics", "tossresults", "unitycheck",   "valnode", "valspring",
    "valmember",  "valplate", "valcable",     "eqnode",      "settolerance", "compare", "set"};
const char* const gValidationGetWords[5] = {"getnode", "getspring", "getmember", "getplate", "getcable"};

CStringArrayEx gValidationVariableNames;
CTArray<double> gValidationVariableValues(0, 100, 100);
double gPercentTolerance = 0.01;
double gHardTolerance = 0.004;

void AddValidationVariable(const QString& name, double value)
{
    gValidationVariableNames.append(name);
    gValidationVariableValues.Add(value);
}

void ClearValidationVariables()
{
    gValidationVariableNames.clear();
    gValidationVariableValues.RemoveAll();
}

void ResetValidationTolerances()
{
    gPercentTolerance = 0.01;
    gHardTolerance = 0.004;
}

QString EscapeForLog(const QString& text)
{
    return text.toHtmlEscaped();
}

int LookupValidationKeyword(const QString& word, bool& getFlag)
{
    getFlag = false;
    const QString w = word.toLower();
    if (w.isEmpty())
        return evcNone;
    for (int id = 0; id < 14; ++id)
        if (w.contains(QLatin1String(gValidationCommandWords[id])))
            return id;
    // The get words stand in the order of evcValNode to evcValCable, so the position is added to
    // the first id: "getplate" is entry 3 and gives 5 + 3 = 8, evcValPlate.
    for (int i = 0; i < 5; ++i)
        if (w.contains(QLatin1String(gValidationGetWords[i]))) {
            getFlag = true;
            return evcValNode + i;
        }
    return evcNone;
}

std::unique_ptr<IVC> CreateValidationAction(int id, bool getFlag)
{
    switch (id) {
    case evcCheckModel:
        return std::make_unique<CCheckModelAction>();
    case evcAnalyze:
        return std::make_unique<CAnalyzeAction>();
    case evcCheckStatics:
        return std::make_unique<CCheckStaticsAction>();
    case evcTossResults:
        return std::make_unique<CTossResultsAction>();
    case evcUnityCheck:
        return std::make_unique<CUnityCheckAction>();
    case evcValNode:
        return std::make_unique<CValidateNodeResult>(getFlag);
    case evcValSpring:
        return std::make_unique<CValidateSpringResult>(getFlag);
    case evcValMember:
        return std::make_unique<CValidateMemberResult>(getFlag);
    case evcValPlate:
        return std::make_unique<CValidatePlateResult>(getFlag);
    case evcValCable:
        return std::make_unique<CValidateCableResult>(getFlag);
    case evcEqNode:
        return std::make_unique<CEquateNodeResults>();
    case evcSetTolerance:
        return std::make_unique<CSetToleranceAction>();
    case evcCompare:
        return std::make_unique<CCompareAction>();
    case evcSet:
        return std::make_unique<CSetAction>();
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------

QString CValidationScript::Read(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("no file name?");
    m_linesRead = 0;
    m_lastLineNumber = 0;
    CSimpleTextFile file;
    if (QString error = file.Read(path); !error.isEmpty())
        return EscapeForLog(error);
    if (!file.Parse())
        return QStringLiteral("Unable to parse validation file into tokens.") + QStringLiteral(" ")
            + EscapeForLog(file.errorString());
    const int n = file.ParsedLines();
    if (n < 1)
        return QStringLiteral("Validation text file is empty?");
    // Both counters move before the line is checked, so after a failure they describe the failing
    // line. The 201st command line is still counted and then refused.
    for (int i = 0; i < n; ++i) {
        ++m_linesRead;
        m_lastLineNumber = file.ParsedLineNumber(i);
        if (m_linesRead > kMaxCommands)
            return QStringLiteral("Too many commands in validation file, limit is 200");
        if (QString error = ParseLine(file.ParsedLine(i)); !error.isEmpty())
            return error;
    }
    return QString();
}

QString CValidationScript::ParseLine(const CStringArrayEx& tokens)
{
    if (tokens.isEmpty())
        return QStringLiteral("empty command line?");
    bool getFlag = false;
    // An unknown word gives evcNone, for which the factory returns null, so the one null test
    // below covers it.
    const int id = LookupValidationKeyword(tokens.first(), getFlag);
    std::unique_ptr<IVC> command = CreateValidationAction(id, getFlag);
    if (!command)
        return QStringLiteral("Unrecognized validation command.");
    // Only a command that accepted its arguments is stored; after a failure the unique_ptr
    // destroys it on return.
    if (QString error = command->Parse(tokens); !error.isEmpty())
        return error;
    Add(std::move(command));
    return QString();
}

void CValidationScript::Add(std::unique_ptr<IVC> command)
{
    if (m_count >= kMaxCommands)
        return;
    m_slots[size_t(m_count)] = std::move(command);
    ++m_count;
}

QString CValidationScript::Execute(int index)
{
    if (index < 0)
        return QStringLiteral("invalid index, must be >=0");
    if (index >= m_count)
        return QStringLiteral("invalid index, must be < actions()");
    // The slot keeps ownership and the pointer is only borrowed for the call, so the command stays
    // stored after it has run.
    IVC* command = m_slots[size_t(index)].get();
    if (!command)
        return QStringLiteral("No action exists at that index.");
    return command->Execute();
}
