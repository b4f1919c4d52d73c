// Precompiled header of the test executables: the test framework, which every test source
// includes and which is slow to compile, and the core headers.
#pragma once
#include "CorePch.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
