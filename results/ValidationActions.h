#pragma once
// The validation commands that act on the whole project (model check, analysis, statics check,
// discarding results, unity checks), the tolerance setting and the variable commands COMPARE and
// SET. The result checks are in ValidationChecks.h.
#include "results/ValidationScript.h"

// A whole-project command: token 0 must hold its word; further tokens set the expected-failure
// flag where the command has one (ANALYZE, CHECKSTATICS, CHECKMODEL), as in "ANALYZE fail".
class CProjectAction : public IVC
{
public:
    CProjectAction(int id, const char* description, bool takesFailureFlag)
        : m_id(id), m_description(description), m_takesFailureFlag(takesFailureFlag)
    {
    }
    QString Describe() const override { return QString::fromLatin1(m_description); }
    bool ExpectsFailure() const override { return m_expectsFailure; }
    void SetExpectsFailure(bool on) override { m_expectsFailure = on; }
    QString Parse(const CStringArrayEx& tokens) override;

protected:
    int m_id;
    const char* m_description;
    bool m_takesFailureFlag;
    bool m_expectsFailure = false;
};

class CCheckModelAction : public CProjectAction
{
public:
    CCheckModelAction() : CProjectAction(evcCheckModel, "CHECKMODEL", true) {}
    QString Execute() override;
};

class CAnalyzeAction : public CProjectAction
{
public:
    CAnalyzeAction() : CProjectAction(evcAnalyze, "ANALYZE", true) {}
    QString Execute() override;
    // The failure text of an engine result code (empty for 0).
    static QString failureText(int code);
};

class CCheckStaticsAction : public CProjectAction
{
public:
    CCheckStaticsAction() : CProjectAction(evcCheckStatics, "STATICSCHECK", true) {}
    QString Execute() override;
};

class CTossResultsAction : public CProjectAction
{
public:
    CTossResultsAction() : CProjectAction(evcTossResults, "TOSSRESULTS", false) {}
    QString Execute() override;
};

class CUnityCheckAction : public CProjectAction
{
public:
    CUnityCheckAction() : CProjectAction(evcUnityCheck, "UNITYCHECK", false) {}
    QString Execute() override;
};

// SETTOLERANCE [percent hard]: both default to 0.01 and 0.004.
class CSetToleranceAction : public IVC
{
public:
    QString Describe() const override { return QStringLiteral("SETTOLERANCE"); }
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;
    double percent() const { return m_percent; }
    double hard() const { return m_hard; }

private:
    double m_percent = 0.0;
    double m_hard = 0.0;
};

// COMPARE a op b: op is >=, >, <=, < or anything else for equality within the hard tolerance; a
// name written with a leading '-' is negated.
class CCompareAction : public IVC
{
public:
    QString Describe() const override { return QStringLiteral("COMPARE"); }
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;

private:
    QString m_first;
    QString m_second;
    int m_operator = 0;
};

// SET target a op b: op is +, -, * or /; a and b are variable names.
class CSetAction : public IVC
{
public:
    QString Describe() const override { return QStringLiteral("SET"); }
    QString Parse(const CStringArrayEx& tokens) override;
    QString Execute() override;

private:
    QString m_first;
    QString m_second;
    QString m_target;
    int m_operator = 0;
};
