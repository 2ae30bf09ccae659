#pragma once
// Where the test output of a definition file is shown: a message box with an OK button in
// the program, a recorder in tests.

#include <string>

class ITestausgabe {
public:
    virtual ~ITestausgabe() = default;
    virtual void ZeigeTestausgabe(const std::string& text) = 0;
};
