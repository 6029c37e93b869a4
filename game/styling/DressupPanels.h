// The side catalogues of the two dress-up screens: panels at both edges, vertical lists.
#pragma once

#include "game/styling/CataloguePanel.h"

const PanelSpec& brideDressupPanel();
const PanelSpec& groomDressupPanel();
