#pragma once

#include "Tests/Journeys/Harness/AppDriver.h"
#include "Tests/Support/Printers.h"

#include <gmock/gmock.h>

// A test that uses the whole application, from an empty project directory. It begins with Start().
class Journey : public testing::Test, public AppDriver {};
