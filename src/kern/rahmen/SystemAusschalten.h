#pragma once
// Powers the PC off through "systemctl poweroff": a fixed program and argument list, no shell.

#include "kern/rahmen/Ausschalten.h"

class CSystemAusschalten final : public IAusschalten {
public:
    bool Ausschalten() override;
};
