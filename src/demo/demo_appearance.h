#pragma once

#include "demo/demo_settings.h"

#include <QPalette>

// Complete palettes, every role in every group, so that a picture looks the same whatever
// desktop theme the machine that makes it happens to have.
QPalette darkPalette();
QPalette lightPalette();

// Switches the whole application to the Fusion style, with outlines that show on a dark palette,
// and the palette of the appearance;
// DemoAppearance::platform leaves style and palette as the platform made them.
void applyAppearance(DemoAppearance appearance);
