// A squadron of the test's own, as the main menu owns one, with its parts by
// the names the screens and operations give them.
#pragma once

#include "files/squadron.h"

struct SquadronInMemory {
    Squadron squadron;
    PILOT (&pilot)[NUM_PILOT_SLOTS] = squadron.pilot;
    int& num_pilots = squadron.num_pilots;
    supplies& supply = squadron.supply;
    char (&current_squad_name)[SQUAD_NAME_SIZE] = squadron.current_squad_name;
};
