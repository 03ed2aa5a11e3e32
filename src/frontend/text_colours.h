#pragma once

// The colours of the front end's texts are the adapter's standard colours.
#include "graphics/colours.h"
