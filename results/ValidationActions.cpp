/*
 * Carries out script commands in two steps: Parse checks the tokens and keeps what it needs in
 * members, then Execute does the work from those members. Both return an empty string for success
 * and a message otherwise. The project commands drive the shared check manager, engine and
 * controller. SETTOLERANCE publishes two global tolerances, of which COMPARE uses the hard one,
 * while COMPARE and SET find their variables by name in the shared validation arrays. Messages may
 * carry markup for the log, so names and operators quoted from the script pass through
 * EscapeForLog.
 */
#include "results/ValidationActions.h"

#include "BVUser/Controller.h"
#include "QMTCore/CoreMath.h"
#include "QMTData/CheckManager.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "toolkit/core/MainWnd.h"

#include <cmath>
#include <cstdio>

namespace {

// Gives six significant digits, so 1234567 reads 1.23457e+06 and two values that differ only
// further down look the same in a message.
QString number(double value)
{
    return QString::asprintf("%lg", value);
}

// The value of a variable, negated when written "-name"; false when it is not stored.
bool variableValue(const QString& written, double& value, int& index)
{
    QString name = written;
    bool negate = false;
    // A lone "-" is looked up as a name of its own, since there is nothing behind it to negate.
    if (name.size() > 1 && name.startsWith(u'-')) {
        name.remove(0, 1);
        negate = true;
    }
    index = gValidationVariableNames.FindString(name, false);
    if (index < 0)
        return false;
    value = gValidationVariableValues[index];
    if (negate)
        value = -value;
    return true;
}

} // namespace

// The match is a search within the lowercased token, so the command words in the table must be
// lowercase and may sit inside a longer token. Where the flag is taken, a second token sets it
// whatever its text is. Parse never clears the flag.
QString CProjectAction::Parse(const CStringArrayEx& tokens)
{
    if (tokens.isEmpty() || !tokens.first().toLower().contains(QLatin1String(gValidationCommandWords[m_id])))
        return QStringLiteral("Wrong command type.");
    if (m_takesFailureFlag && tokens.size() > 1)
        m_expectsFailure = true;
    return QString();
}

QString CCheckModelAction::Execute()
{
    theCheckManager.reset();
    // The check runs first in the condition, so it is carried out even when a failure is expected;
    // the flag only suppresses the message.
    if (theCheckManager.CheckModel(0) && !m_expectsFailure)
        return QStringLiteral("There were model-check errors or warnings!");
    return QString();
}

QString CAnalyzeAction::failureText(int code)
{
    static const char* const names[] = {"ERROR",
                                        "TIME ABORT",
                                        "CONVERGENCE_FAILED",
                                        "EIGENVALUES_FAILED",
                                        "MODALSUPERPOSITION_FAILED",
                                        "CANNOT_START_THREAD",
                                        "NONPOSITIVE_DEFINITE_STIFFNESS",
                                        "NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION",
                                        "PROGRAMMER_ERROR",
                                        "INTERVAL_HALVING_WAS_REQUIRED",
                                        "NOT_ALL_DESIGN_CASES_VALID",
                                        "EQUATION_SETUP_FAILED",
                                        "RIGIDDIAPHRAGM_FAILED",
                                        "AREA_LOAD_GENERATION_FAILED",
                                        "AREA_MESHER_FAILED",
                                        "NANS_FOUND"};
    if (code == 0)
        return QString();
    // Codes 1 to 16 match the 16 names in order, so code 3 gives CONVERGENCE_FAILED. A new engine
    // code needs both a name at the end of the table and a higher limit here, or it is reported as
    // unknown.
    if (code < 1 || code > 16)
        return QStringLiteral("Analysis Failed: Unknown failure.");
    return QStringLiteral("Analysis Failed: %1.").arg(QLatin1String(names[code - 1]));
}

// With the flag set the result is turned round: code 0 becomes the failure and other codes pass
// without a message.
QString CAnalyzeAction::Execute()
{
    theEngine.setHWND(AfxGetMainWnd());
    const int code = int(theEngine.batchAnalyze(false, false));
    if (code == 0)
        return m_expectsFailure ? QStringLiteral("Analysis succeeded, but was expected to fail.") : QString();
    // Every other code is a failure here, also those whose results the program keeps.
    return m_expectsFailure ? QString() : failureText(code);
}

QString CCheckStaticsAction::Execute()
{
    constexpr int kBufferSize = 8192;
    theCheckManager.reset();
    QString buffer;
    if (theCheckManager.CheckResultsForLargeDisplacementsAndStaticsProblems(&buffer, kBufferSize)
        && !m_expectsFailure) {
        // The check's lines, one to a line of the log.
        QString text = EscapeForLog(buffer.trimmed());
        text.replace(u'\n', QLatin1String("<br>"));
        return text.isEmpty() ? QStringLiteral("STATICSCHECK found problems.") : text;
    }
    return QString();
}

QString CTossResultsAction::Execute()
{
    theController.invalidateAllResults(-1, false);
    return QString();
}

// Old results are invalidated before the new run.
QString CUnityCheckAction::Execute()
{
    theController.invalidateUnityChecks();
    theController.doAllUnityChecks();
    return QString();
}

// ---------------------------------------------------------------------------------------------

QString CSetToleranceAction::Parse(const CStringArrayEx& tokens)
{
    // Defaults are set again on each parse, so a command without values restores 0.01 and 0.004.
    // Values are read only when both are given.
    m_percent = 0.01;
    m_hard = 0.004;
    if (tokens.size() > 3)
        return QStringLiteral("Wrong number of parameters on SETTOLERANCE command.");
    if (tokens.size() == 3) {
        // A token that does not begin with a number leaves its value at the default.
        double value = 0.0;
        // sscanf accepts a leading number and ignores the rest, so "0.02x" gives 0.02.
        if (std::sscanf(tokens[1].toLatin1().constData(), "%lf", &value) == 1)
            m_percent = value;
        if (std::sscanf(tokens[2].toLatin1().constData(), "%lf", &value) == 1)
            m_hard = value;
        // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
        // too.
        if (!(m_percent >= 1e-14 && m_percent < 0.99))
            return QStringLiteral("Invalid percent tolerance setting.");
        if (!(m_hard >= 1e-14 && m_hard <= 0.99))
            return QStringLiteral("Invalid hard tolerance setting.");
    }
    return QString();
}

// The globals change only here, so parsing a script has no effect on the tolerances in force.
QString CSetToleranceAction::Execute()
{
    gPercentTolerance = m_percent;
    gHardTolerance = m_hard;
    return QString();
}

// ---------------------------------------------------------------------------------------------

namespace {
// Indexed by m_operator: the order must match the numbers given in CCompareAction::Parse and the
// cases in Execute.
const char* const kCompareLabels[5] = {"=", ">=", ">", "<=", "<"};
}

QString CCompareAction::Parse(const CStringArrayEx& tokens)
{
    if (tokens.size() != 4)
        return QStringLiteral("Wrong number of parameters for COMPARE command.");
    m_first = tokens[1];
    m_second = tokens[3];
    // A mistyped operator is a script error: taken as equality, the check could pass by chance.
    const QString& op = tokens[2];
    if (op == QLatin1String("=") || op == QLatin1String("=="))
        m_operator = 0;
    else if (op == QLatin1String(">="))
        m_operator = 1;
    else if (op == QLatin1String(">"))
        m_operator = 2;
    else if (op == QLatin1String("<="))
        m_operator = 3;
    else if (op == QLatin1String("<"))
        m_operator = 4;
    else
        return QStringLiteral("Unknown operator '%1' in COMPARE command: use =, ==, &gt;=, &gt;, &lt;= or &lt;.")
            .arg(EscapeForLog(op));
    return QString();
}

QString CCompareAction::Execute()
{
    double a = 0.0;
    double b = 0.0;
    int ia = -1;
    int ib = -1;
    if (!variableValue(m_first, a, ia))
        return QStringLiteral("COMPARE (%1, %2): Failed to locate %1!")
            .arg(EscapeForLog(m_first), EscapeForLog(m_second));
    if (!variableValue(m_second, b, ib))
        return QStringLiteral("COMPARE (%1, %2): Failed to locate %2!")
            .arg(EscapeForLog(m_first), EscapeForLog(m_second));
    if (std::max(ia, ib) >= gValidationVariableValues.count)
        return QStringLiteral("Variable index is out of range?!");
    // The four ordering operators compare exactly; only equality uses the tolerance, and strictly.
    // At 0.004, 1.000 and 1.003 count as equal while 1.000 and 1.005 do not. A NaN on either side
    // fails whichever operator is used.
    bool pass = false;
    switch (m_operator) {
    case 1:
        pass = a >= b;
        break;
    case 2:
        pass = a > b;
        break;
    case 3:
        pass = a <= b;
        break;
    case 4:
        pass = a < b;
        break;
    default:
        pass = std::fabs(a - b) < gHardTolerance;
        break;
    }
    if (pass)
        return QString();
    const QString label = QString::fromLatin1(kCompareLabels[m_operator]).toHtmlEscaped();
    // The multi-argument form of arg fills the places in one pass, so a percent sign within a
    // variable name is not taken for another placeholder.
    return QStringLiteral("Failed: COMPARE (%1 %2 %3): %4 %2 %5 is false!")
        .arg(EscapeForLog(m_first), label, EscapeForLog(m_second), number(a), number(b));
}

// ---------------------------------------------------------------------------------------------

QString CSetAction::Parse(const CStringArrayEx& tokens)
{
    if (tokens.isEmpty() || !tokens.first().toLower().contains(QLatin1String("set")))
        return QStringLiteral("Wrong command type.");
    if (tokens.size() != 5)
        return QStringLiteral("Wrong number of arguments in SET command");
    m_target = tokens[1];
    m_first = tokens[2];
    m_second = tokens[4];
    // Only the first character decides the operator. The empty case is caught first because
    // front() must not be called on an empty string. "SET c a + b" stores c as target, a and b as
    // operands.
    switch (tokens[3].isEmpty() ? u'\0' : tokens[3].front().unicode()) {
    case u'+':
        m_operator = 0;
        break;
    case u'-':
        m_operator = 1;
        break;
    case u'*':
        m_operator = 2;
        break;
    case u'/':
        m_operator = 3;
        break;
    default:
        return QStringLiteral("No valid operator found");
    }
    return QString();
}

// Both operands must exist, otherwise it returns before the target is touched. Names are looked up
// as written, without the leading minus that COMPARE understands.
QString CSetAction::Execute()
{
    QString failure;
    const int i1 = gValidationVariableNames.FindString(m_first, false);
    if (i1 < 0)
        return QStringLiteral("SET: Failed to locate %1!").arg(EscapeForLog(m_first));
    const int i2 = gValidationVariableNames.FindString(m_second, false);
    if (i2 < 0)
        return QStringLiteral("SET: Failed to locate %1!").arg(EscapeForLog(m_second));
    const double a = gValidationVariableValues[i1];
    const double b = gValidationVariableValues[i2];
    // Stays in place when no result can be computed. The store below runs on that path too, so a
    // division by zero leaves BIG in the target as well as returning a message.
    double value = BIG;
    switch (m_operator) {
    case 0:
        value = a + b;
        break;
    case 1:
        value = a - b;
        break;
    case 2:
        value = a * b;
        break;
    case 3:
        // A divisor that counts as zero within TOLERANCE is refused, not just an exact 0.
        if (zero(b, TOLERANCE))
            failure = QStringLiteral("SET would have divided by zero");
        else
            value = a / b;
        break;
    default:
        failure = QStringLiteral("SET: No valid operator found");
        break;
    }
    AddValidationVariable(m_target, value);
    return failure;
}
