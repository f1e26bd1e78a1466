#pragma once
// The one place that pulls in the GLES 3 entry points; everything else in the
// renderer includes this instead of the system header directly.
#include <GLES3/gl3.h>
