#pragma once
#include "kern/bildschirme/Tabelle.h"
#include "kern/bildschirme/b/B.h"
