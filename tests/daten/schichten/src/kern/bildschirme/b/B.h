#pragma once
#include "kern/bildschirme/Tabelle.h"
#include "kern/bildschirme/a/A.h"
