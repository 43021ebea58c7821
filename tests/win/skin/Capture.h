#pragma once
// What the skin tests draw on: the shared test surface, pre-filled with one colour.
#include "support/DrawingSurface.h"

namespace kdtest {

using Capture = DrawingSurface;

}  // namespace kdtest
