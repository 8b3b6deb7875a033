// Engine-private: the GL ES 3 entry points, for the render sources only.
#pragma once

#include <epoxy/gl.h>
