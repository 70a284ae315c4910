// Debian's libstb holds these implementations for the desktop build; the web build has only
// the headers and compiles them here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
