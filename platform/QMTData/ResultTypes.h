#pragma once
// The kinds and codes of analysis results, and the time keys under which a load case keeps its
// result cases.

// The kind of a result case (CResultCase::type).
enum ETResultCase : int {
    ercStatic = 0,      // static results of a service case or a combination
    ercModeShape = 1,   // one mode shape of a dynamic analysis
    ercResponse = 2,    // response-spectrum results
    ercEnvelope = 3,    // the maximum or minimum of other result sets
    ercTimeHistory = 4, // a step, or the envelope, of a time-history or moving-load case
};

// What the time of a result case stands for (CResultCase::timeType; names in ResultTimeName).
enum ETResultTime : int {
    ertFirstOrder = 0,  // first-order static results (time key -1)
    ertSecondOrder = 1, // second-order (P-delta) static results (time key -2)
    ertEnvelopeMax = 2, // the maximum of a set of results (time key -3)
    ertEnvelopeMin = 3, // the minimum of a set of results (time key -4)
    ertTimeStep = 4,    // one step of a time history (its time, 0 or more)
    ertNonlinear = 5,   // static results found by iteration (one-way elements, cables)
    ertResponse = 6,    // response-spectrum results (time key -5)
    ertModeShape = 7,   // a mode shape
    ertCount = 8
};

// Time keys of the result sets of a load case (CLoadCase::resultCase by time). Steps of a time
// history use their own time, 0 or more.
constexpr double kFirstOrderResultTime = -1.0;
constexpr double kSecondOrderResultTime = -2.0;
constexpr double kEnvelopeMaxResultTime = -3.0;
constexpr double kEnvelopeMinResultTime = -4.0;
constexpr double kResponseResultTime = -5.0;

// Names of the result times, by ETResultTime.
extern const char ResultTimeName[ertCount][18];

// Member stresses (CResult::stress): the axial stress, the stresses of bending about local y at
// the +z and -z faces and of bending about local z at the +y and -y faces, their sums with the
// axial stress at the four corners (+y+z, -y+z, +y-z, -y-z), and the largest and smallest of those
// four. Tension is positive.
enum ETMemberStress : int {
    emsAxial = 0,
    emsBendingYPlusZ = 1,
    emsBendingYMinusZ = 2,
    emsBendingZPlusY = 3,
    emsBendingZMinusY = 4,
    emsCombinedPlusYPlusZ = 5,
    emsCombinedMinusYPlusZ = 6,
    emsCombinedPlusYMinusZ = 7,
    emsCombinedMinusYMinusZ = 8,
    emsCombinedMax = 9,
    emsCombinedMin = 10,
    emsCount = 11
};
