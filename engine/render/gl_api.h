// The GL ES 2 headers, in one place so that every GL file sees the same ones.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
