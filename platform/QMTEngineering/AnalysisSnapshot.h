#pragma once
// CAnalysisSnapshot: a copy of everything a static analysis of the project needs, taken on the
// user-interface thread (CModelMapper): the finite-element model with the loads of the service
// cases it analyses, which model object and which load case each entry stands for, the
// combinations as factored sums of those cases, the section values and local axes that results
// need, and the resultants of the applied loads for the statics check.
//
// Problems that stop the analysis (an object the analysis cannot take yet) and notes on what it
// leaves out (cases it gives no results) are collected with the snapshot.
#include "QMTData/DesignSpectra.h"
#include "QMTData/ForcingFunction.h"
#include "QMTData/ResultLayout.h"
#include "QMTEngineering/TaskError.h"
#include "QMTEngineering/fea/AnalysisModel.h"

#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CLoadCase;

class CAnalysisSnapshot
{
public:
    struct Problem
    {
        ETTaskError code;
        QString text;
    };

    // A load case that gets results: a service case (one of model.loadCases, in the same order)
    // or a combination (a factored sum of service cases, by their index). When the analysis is
    // nonlinear (one-way elements, P-delta or second order) a combination is a load case of the
    // model as well, after the service cases and in the same order, solved on its own.
    struct Case
    {
        CLoadCase* loadCase = nullptr; // touched on the user-interface thread only
        QString name;
        int combinationType = 0;
        int seismicType = 0;
        std::array<double, 6> applied{};           // resultant of the loads about the origin
        std::array<double, 3> selfWeight{};        // the structure's weight applied along X, Y, Z
        std::vector<std::pair<int, double>> terms; // combinations only
    };

    CAnalysisModel model;
    std::vector<int> stationCounts; // result stations of each member

    // What each node, member, spring, cable, diaphragm and plate of the model stands for, and what member results need.
    std::vector<std::uint32_t> nodeIds, memberIds, springIds, cableIds, diaphragmIds, plateIds;
    std::vector<std::array<double, 9>> memberAxes; // local x, y, z rows in global terms
    std::vector<CResultLayout::Section> memberSections;
    // The section at each result station of a member whose section varies along it (empty for
    // the others).
    std::vector<std::vector<CResultLayout::Section>> memberStationSections;
    double weight = 0.0; // of the whole structure
    std::array<double, 3> weightCentre{};

    std::vector<Case> serviceCases; // one per model.loadCases entry
    std::vector<Case> combinations;
    bool combinationsSolved = false; // combinations are load cases of the model (nonlinear)
    // The iteration of a nonlinear analysis: tolerances (fractions) and solutions per load step.
    double forceTolerance = 0.001, displacementTolerance = 0.001;
    int iterationLimit = 10;

    std::vector<Problem> problems; // the analysis cannot run
    std::vector<Problem> notes;    // it runs, but leaves something out
    bool wantModeShapes = false;
    // Mode shapes to find (0: none), and the mode-shape cases to give them, by mode from 1.
    int modeCount = 0;
    // Response-spectrum cases, analysed on the modes found: the design spectrum (spectral
    // acceleration as a fraction of gravity over the period) scaled along X, Y, Z; the modes
    // combined by CQC (else SRSS) with the damping fraction.
    struct ResponseCase
    {
        CLoadCase* loadCase = nullptr; // touched on the user-interface thread only
        QString name;
        CDesignSpectra spectrum;
        std::array<double, 3> factors{};
    };
    std::vector<ResponseCase> responseCases;
    bool cqc = true;
    double damping = 0.05;
    // Time-history cases, integrated from rest: their loads (a load case of the model, after the
    // static ones and the combinations solved as load sets) times the forcing function, or an
    // acceleration of the supports along X, Y, Z (the function's values, as fractions of gravity).
    struct TimeHistory
    {
        CLoadCase* loadCase = nullptr; // touched on the user-interface thread only
        QString name;
        int modelCase = -1; // its loads in model.loadCases (-1: a ground motion)
        // A displacement history of the supports: the first of three cases of model.loadCases
        // that settle every support by a unit along X, Y and Z (-1: none).
        int groundCase = -1;
        CForcingFunction forcing;
        int steps = 0;
        double dt = 0.0, gamma = 0.5, beta = 0.25, damping = 0.0;
        std::array<double, 6> applied{}; // resultant of its loads at factor 1
        std::array<double, 3> selfWeight{};
    };
    std::vector<TimeHistory> timeHistories;
    // Moving-load cases: each position of the truck along its path of members (and along the way
    // back, for a reversible one) is a load case of the model, after every other; the results of
    // the positions, from the first, are the case's, with their envelopes.
    struct MovingCase
    {
        CLoadCase* loadCase = nullptr; // touched on the user-interface thread only
        QString name;
        int firstModelCase = 0;
        std::vector<std::array<double, 6>> applied; // resultant of the loads at each position
    };
    std::vector<MovingCase> movingCases;

    // True when both analyse the same model with the same loads and stations, so that the set-up
    // of one serves the other.
    bool sameInput(const CAnalysisSnapshot& other) const;
    // The worst problem: the code the analysis stops with (TASK_SUCCESS when there is none).
    ETTaskError problemCode() const;
};
