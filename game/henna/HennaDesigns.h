// The henna designs chosen on the henna chooser, 1..10: hands and feet.
// The decoration screens show them under their pieces.
#pragma once

extern int h_mahendi;
extern int l_mahendi;
