/*
 * Holds the two current henna choices, both starting at design 1.
 */
#include "game/henna/HennaDesigns.h"

int h_mahendi = 1;
int l_mahendi = 1;
