#include "QMTData/MemberRecovery.h"

CMemberRecovery::Loads::~Loads() = default;
CMemberRecovery::~CMemberRecovery() = default;
