#pragma once

// The browser's WebGL 2 is OpenGL ES 3.0 with its functions linked directly, so the web build
// needs no function loader: this stands in for the loader's header on that build only.
#include <GLES3/gl3.h>
