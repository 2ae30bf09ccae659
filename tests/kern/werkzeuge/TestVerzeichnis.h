#pragma once
// The tool tests' directory: the shared temporary directory of the tests.

#include "testhilfe/TempVerzeichnis.h"

class CTestVerzeichnis : public kervtest::CTempVerzeichnis {
public:
    CTestVerzeichnis() : kervtest::CTempVerzeichnis("kerv_wz") {}
};
